#!/bin/bash
# Runs a command inside a private headless desktop: an X server (Xvfb), a
# window manager (openbox unless --wm names another), a tray host (trayer) and
# a notification daemon (dunst) on a private session bus, with a fresh, empty
# HOME. Everything it starts is stopped again when the command ends, and its
# exit status is the command's. The command finds the window manager's name in
# GLIM_WM.
#
#   desktop-session.sh [--wm openbox|xfwm4|xfwm4-composited|icewm|fluxbox|metacity|mutter|kwin|kwin-composited]
#                      [--no-tray] [--tray trayer|xfce4-panel] [--xorg] command [args...]
#
# --tray xfce4-panel puts Xfce's panel (with its settings daemon) in trayer's
# place: its status tray shows items over D-Bus (StatusNotifierItem) as well
# as X11 tray icons. GLIM_TRAY_HOST names the tray host.
# With --xorg the X server is Xorg with the dummy driver instead (needs root):
# one 1600 x 1200 monitor on output DUMMY0, whose monitors can then be
# changed under a running program with xrandr (a mode, a second output).
set -u

if [ -z "${GLIM_SESSION_BUS:-}" ]; then
    export GLIM_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

with_tray=1
wm=openbox
tray_host=trayer
server=xvfb
while [ $# -gt 0 ]; do
    case "$1" in
        --tray) tray_host=${2:-}; shift 2 ;;
        --tray=*) tray_host=${1#--tray=}; shift ;;
        --no-tray) with_tray=0; shift ;;
        --xorg) server=xorg; shift ;;
        --wm) wm=${2:-}; shift 2 ;;
        --wm=*) wm=${1#--wm=}; shift ;;
        *) break ;;
    esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/glimsession.XXXXXX")
pids=()
# Whether a child still runs (an exited one stays a zombie until waited for).
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Stops each in the reverse order of starting, the X server last, so nothing
# loses its display while shutting down. One that does not end on request
# within 5 s is killed: a session that never ends holds its caller's output
# open and the test run with it.
cleanup() {
    for ((i=${#pids[@]}-1; i>=0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        for _ in $(seq 50); do running "${pids[i]}" || break; sleep 0.1; done
        kill -KILL "${pids[i]}" 2>/dev/null
    done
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
# The fresh HOME holds the configuration folder too (~/.config).
unset XDG_CONFIG_HOME
# What the session bus starts on demand lives in this session too: the
# accessibility bus would otherwise put its socket in the caller's HOME,
# where sessions side by side take it from each other.
dbus-update-activation-environment HOME XDG_RUNTIME_DIR

# Xorg for --xorg, kept to itself: a private configuration, no input devices
# and no virtual terminal, so that it never touches the machine's console.
start_xorg() {
    [ "$(id -u)" = 0 ] || fail "--xorg needs root"
    mkdir -p "$work/xorg.conf.d"
    # An empty folder would send Xorg to the system's.
    printf '# nothing\n' >"$work/xorg.conf.d/00-none.conf"
    cat >"$work/xorg.conf" <<'XORG'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
    Option "DontZap" "true"
EndSection
Section "Device"
    Identifier "card"
    Driver "dummy"
    VideoRam 131072
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "card"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1600x1200"
    EndSubSection
EndSection
XORG
    exec 3>"$work/display"
    Xorg -displayfd 3 -config "$work/xorg.conf" -configdir "$work/xorg.conf.d" \
        -logfile "$work/xorg.log" -noreset -nolisten tcp -novtswitch -keeptty vt7 \
        >"$work/xorg.out" 2>&1 &
    pids+=($!)
    exec 3>&-
    await test -s "$work/display" || fail "Xorg did not start: $(cat "$work/xorg.out")"
}

if [ "$server" = xorg ]; then start_xorg; else
# -displayfd picks a free display, so sessions can run side by side.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
await test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
fi
export DISPLAY=":$(head -n1 "$work/display")"

# Each as a user of its desktop meets it, less what would get in the tests'
# way: panels and docks that take screen space or the tray.
case "$wm" in
    openbox) wm_command=(openbox --sm-disable) ;;
    xfwm4) wm_command=(xfwm4 --compositor=off --sm-client-disable) ;;
    # Xfwm4's own compositor draws with XRender: no GL needed.
    xfwm4-composited) wm_command=(xfwm4 --compositor=on --sm-client-disable) ;;
    icewm)
        export ICEWM_PRIVCFG="$HOME/.icewm"
        mkdir -p "$ICEWM_PRIVCFG"
        printf 'ShowTaskBar=0\n' >"$ICEWM_PRIVCFG/preferences"
        wm_command=(icewm)
        ;;
    fluxbox)
        mkdir -p "$HOME/.fluxbox"
        # No snapping to screen edges, and no wallpaper over the background.
        # The hidden toolbar keeps no system tray, which would take the
        # tray's selection from the session's tray host.
        printf '%s\n' 'session.screen0.toolbar.visible: false' 'session.screen0.slit.autoHide: true' \
            'session.screen0.toolbar.tools: workspacename, iconbar, clock' \
            'session.screen0.edgeSnapThreshold: 0' "session.styleOverlay: $HOME/.fluxbox/overlay" \
            >"$HOME/.fluxbox/init"
        printf 'background: none\n' >"$HOME/.fluxbox/overlay"
        wm_command=(fluxbox)
        ;;
    metacity) wm_command=(metacity --sm-disable --no-composite) ;;
    mutter) wm_command=(mutter --x11 --replace --sm-disable) ;;
    kwin|kwin-composited)
        # Without compositing: GL on a virtual display can cost KWin its X
        # connection. kwin-composited composes all the same, with OpenGL on
        # Mesa's software renderer, as KDE does by default: O2, since KWin
        # takes a plain O as no OpenGL at all and the software renderer
        # would not be its own choice. Its Qt must not look for Wayland.
        if [ "$wm" = kwin ]; then export KWIN_COMPOSE=N; else export KWIN_COMPOSE=O2; fi
        export QT_QPA_PLATFORM=xcb
        # The shortcut service it asks for is started by the bus, which must
        # know the display.
        dbus-update-activation-environment DISPLAY QT_QPA_PLATFORM HOME XDG_RUNTIME_DIR
        wm_command=(kwin_x11 --replace)
        ;;
    *) fail "unknown window manager: $wm" ;;
esac
export GLIM_WM=$wm
"${wm_command[@]}" >"$work/wm.log" 2>&1 &
pids+=($!)
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || fail "$wm did not start: $(cat "$work/wm.log")"

if [ "$with_tray" = 1 ] && [ "$tray_host" = trayer ]; then
    trayer --edge bottom --align right --widthtype request --height 24 --transparent false \
        >"$work/trayer.log" 2>&1 &
    pids+=($!)
    # Tests that need a desktop without a tray stop it.
    export GLIM_TRAY_HOST_PID=$!
    await xdotool search --class trayer || fail "trayer did not start"
fi

# One panel along the bottom holding only the status tray, with its settings
# in the session's HOME where its settings daemon reads them.
if [ "$with_tray" = 1 ] && [ "$tray_host" = xfce4-panel ]; then
    xfconf_dir="$HOME/.config/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$xfconf_dir"
    cat >"$xfconf_dir/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=10;x=0;y=0"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="length" type="uint" value="100"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
    xfconfd=$(ls /usr/lib/*/xfce4/xfconf/xfconfd 2>/dev/null | head -n1)
    [ -x "$xfconfd" ] || fail "xfconfd is not installed (package xfconf)"
    "$xfconfd" >"$work/xfconfd.log" 2>&1 &
    pids+=($!)
    await sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.xfce.Xfconf | grep -q true' \
        || fail "xfconfd did not start: $(cat "$work/xfconfd.log")"
    xfce4-panel --disable-wm-check --sm-client-disable >"$work/panel.log" 2>&1 &
    pids+=($!)
    export GLIM_TRAY_HOST_PID=$!
    # Ready once its status tray (a process of its own) has registered as a
    # host with its watcher: on a busy machine that may take a while.
    host_registered() {
        gdbus call --session --dest org.kde.StatusNotifierWatcher \
            --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
            org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered | grep -q true
    }
    await host_registered || await host_registered || await host_registered \
        || fail "xfce4-panel did not start a status tray: $(cat "$work/panel.log")"
elif [ "$tray_host" != trayer ]; then
    fail "unknown tray host: $tray_host"
fi
export GLIM_TRAY_HOST=$tray_host

dunst >"$work/dunst.log" 2>&1 &
pids+=($!)
# Ask without activating: activation would start a second daemon with no display.
await sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q true' \
    || fail "dunst did not start: $(cat "$work/dunst.log")"

"$@"
status=$?
exit $status
