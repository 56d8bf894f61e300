#!/bin/bash
# Runs a command on a private headless Wayland compositor (weston) with no X
# server at all, as on a Wayland-only desktop: WAYLAND_DISPLAY set, DISPLAY
# unset, on a private session bus with a fresh, empty HOME. The compositor
# is stopped when the command ends; the exit status is the command's.
#
#   wayland-session.sh command [args...]
set -u

if [ -z "${GLIM_SESSION_BUS:-}" ]; then
    export GLIM_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/glimwayland.XXXXXX")
chmod 700 "$work"
mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home
unset DISPLAY XDG_CONFIG_HOME
socket=glim-wayland
weston --backend=headless-backend.so --socket=$socket --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
cleanup() {
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; exit 1; }
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket GDK_BACKEND=wayland NO_AT_BRIDGE=1
"$@"
