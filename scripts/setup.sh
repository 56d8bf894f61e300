# Shared by scripts/run and scripts/test: installs what is missing from
# Debian's packages and builds. Source it; it changes nothing when all is there.

BUILD_PACKAGES="cmake g++ make pkg-config libwxgtk3.2-dev libgtk-3-dev libx11-dev libxrandr-dev libgtest-dev gettext
  libayatana-appindicator3-dev wx3.2-i18n libwayland-dev libgtk-layer-shell-dev libicu-dev"
# A headless desktop for the clock: X server, window manager, tray host,
# notification daemon, session bus, and the tools that drive and inspect it.
DESKTOP_PACKAGES="xvfb xfonts-base openbox xdotool x11-utils wmctrl trayer dunst libnotify-bin dbus
  dbus-x11 xclip imagemagick util-linux"
# Other window managers and clipboard managers the clock must work with, and
# a settings daemon that changes the display's scale as desktops do.
OTHER_DESKTOP_PACKAGES="xfwm4 metacity fluxbox xfce4-clipman parcellite tint2 xsettingsd
  mutter kwin-x11 kwin-style-breeze xfce4-panel xfconf"
# A real X server whose display can change size under a running program.
DISPLAY_PACKAGES="xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils"
# Packaging and its validators; a headless Wayland compositor for the backend tests.
PACKAGING_PACKAGES="desktop-file-utils appstream dpkg-dev fakeroot weston lintian man-db"
# The session's autostart runners that read the Start at Login entry.
AUTOSTART_PACKAGES="dex systemd"
# Wayland compositors that offer layer shell, with a screenshot tool and a
# virtual keyboard for them.
LAYER_SHELL_PACKAGES="sway grim wtype kwin-wayland xwayland"
# The Windows resource compiler and the preprocessor it runs, for the check
# of the Windows resources.
WINDOWS_RESOURCE_PACKAGES="binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-posix"
# Fuzzing and benchmarks.
FUZZ_BENCH_PACKAGES="clang libclang-rt-14-dev x11-apps valgrind"
TEST_PACKAGES="$DESKTOP_PACKAGES locales valgrind python3-pil python3-numpy libfaketime faketime
  $OTHER_DESKTOP_PACKAGES $DISPLAY_PACKAGES $PACKAGING_PACKAGES $AUTOSTART_PACKAGES $FUZZ_BENCH_PACKAGES $LAYER_SHELL_PACKAGES
  $WINDOWS_RESOURCE_PACKAGES"
TEST_LOCALES="en_US.UTF-8 de_DE.UTF-8 ja_JP.UTF-8 fr_FR.UTF-8 es_ES.UTF-8"
# Japanese glyphs for the translated windows and their screenshots.
TEST_PACKAGES="$TEST_PACKAGES fonts-ipafont-gothic"
# The accessibility bus and a client that reads programs as screen readers do.
TEST_PACKAGES="$TEST_PACKAGES at-spi2-core python3-pyatspi"
# Timers and alarms: the desktop's sound library with its PulseAudio backend
# and the freedesktop sound theme (loaded at run time), a sound server the
# tests start with a null output, and the test's own notification service.
TEST_PACKAGES="$TEST_PACKAGES libcanberra0 libcanberra-pulse sound-theme-freedesktop pulseaudio
  pulseaudio-utils python3-dbus python3-gi"

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # Another install running at the same time is waited for, not fatal.
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
        install -y -qq --no-install-recommends \
        "${missing[@]}"
}

ensure_locales() {
    local missing=()
    for l in "$@"; do
        local short
        short=$(echo "$l" | sed 's/UTF-8/utf8/')
        locale -a 2>/dev/null | grep -qx "$short" || missing+=("$l")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    for l in "${missing[@]}"; do
        as_root sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    as_root locale-gen >/dev/null
}

# build DIR [cmake options...]
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}
