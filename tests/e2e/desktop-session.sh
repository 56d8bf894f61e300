#!/bin/bash
# Runs a command inside a private headless desktop: an X server (Xvfb), a
# window manager (openbox), a tray host (trayer) and a notification daemon
# (dunst) on a private session bus, with a fresh, empty HOME. Everything it
# starts is stopped again when the command ends, and its exit status is the
# command's.
#
#   desktop-session.sh [--no-tray] command [args...]
set -u

if [ -z "${GLIM_SESSION_BUS:-}" ]; then
    export GLIM_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

with_tray=1
if [ "${1:-}" = "--no-tray" ]; then with_tray=0; shift; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/glimsession.XXXXXX")
pids=()
cleanup() {
    for ((i=${#pids[@]}-1; i>=0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

fail() { echo "desktop-session: $*" >&2; exit 125; }

# Wait up to ~10 s for a condition command to succeed.
await() {
    for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

export HOME="$work/home"
mkdir -p "$HOME"
chmod 755 "$work" "$HOME"
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export NO_AT_BRIDGE=1 GDK_BACKEND=x11
# The toolkit sends web requests through HTTP_PROXY; tests talk to 127.0.0.1.
unset HTTP_PROXY http_proxy
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP

# -displayfd picks a free display, so sessions can run side by side.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
await test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

if [ "$with_tray" = 1 ]; then
    trayer --edge bottom --align right --widthtype request --height 24 --transparent false \
        >"$work/trayer.log" 2>&1 &
    pids+=($!)
    await xdotool search --class trayer || fail "trayer did not start"
fi

dunst >"$work/dunst.log" 2>&1 &
pids+=($!)
# Ask without activating: activation would start a second daemon with no display.
await sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q true' \
    || fail "dunst did not start: $(cat "$work/dunst.log")"

"$@"
status=$?
exit $status
