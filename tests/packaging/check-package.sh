#!/bin/bash
# Checks what reaches users' machines, against Debian's own tools.
#
#   check-package.sh validate BUILD_DIR   desktop entry and AppStream metadata
#   check-package.sh install BUILD_DIR    cmake --install into a throwaway prefix
#   check-package.sh deb BUILD_DIR        cpack -G DEB, then dpkg-deb and dpkg -x
set -u

mode=$1
build=$(cd "$2" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/glimpackage.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check() {  # check DESCRIPTION command...
    local what=$1
    shift
    "$@" || fail "$what"
}

ICON_SIZES="16 24 32 48 64 128 256"
LANGUAGES=$(grep -v '^#' "$source_dir/po/LINGUAS")

# Every file the desktop looks for, relative to the prefix.
expected_files() {
    echo bin/glimclock
    echo lib/glimclock/modules/libglimzones.so
    echo share/applications/glimclock.desktop
    echo share/metainfo/glimclock.metainfo.xml
    for n in $ICON_SIZES; do echo "share/icons/hicolor/${n}x${n}/apps/glimclock.png"; done
    echo share/man/man1/glimclock.1.gz
    echo share/doc/glimclock/copyright
    echo share/doc/glimclock/changelog.gz
    for l in $LANGUAGES; do echo "share/locale/$l/LC_MESSAGES/glimclock.mo"; done
}

# The manual page reads cleanly and names the options and both places of the
# preferences.
check_manual() {
    local page=$1
    gzip -t "$page" || { fail "$page is not gzip"; return; }
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man reports: $warnings"
    local text
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "SEE ALSO"; do
        grep -q "^$section\$" <<<"$text" || fail "manual page has no $section section"
    done
    for word in --help --version --display XDG_CONFIG_HOME GDK_SCALE TZ \
        '$XDG_CONFIG_HOME/GlimClock/GlimClock.conf' '~/.GlimClock/GlimClock.conf' \
        "GlimClock $(sed -n 's/^project(GlimClock VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"; do
        grep -qF -- "$word" <<<"$text" || fail "manual page does not mention $word"
    done
}

desktop_key() {  # desktop_key FILE KEY
    sed -n "s/^$2=//p" "$1" | head -n1
}

# The files under PREFIX are complete, in place, and point at each other.
check_tree() {
    local root=$1 prefix=$2
    local p="$root$prefix"
    while read -r f; do
        [ -f "$p/$f" ] || fail "missing $prefix/$f"
    done < <(expected_files)
    check "$prefix/bin/glimclock is executable" test -x "$p/bin/glimclock"

    # Nothing the desktop would not look for, and no build paths.
    local extra
    extra=$(cd "$p" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(expected_files | sort))
    [ -z "$extra" ] || fail "unexpected files installed: $extra"

    local desktop="$p/share/applications/glimclock.desktop"
    check "desktop entry validates" desktop-file-validate "$desktop"
    [ "$(desktop_key "$desktop" Name)" = GlimClock ] || fail "desktop entry Name"
    [ "$(desktop_key "$desktop" Categories)" = "Utility;Clock;" ] || fail "desktop entry Categories"
    [ -n "$(desktop_key "$desktop" Comment)" ] || fail "desktop entry has no Comment"
    # The launcher finds the binary on PATH and the icon in the theme.
    [ -x "$p/bin/$(desktop_key "$desktop" Exec)" ] || fail "Exec does not name the installed binary"
    local icon
    icon=$(desktop_key "$desktop" Icon)
    for n in $ICON_SIZES; do
        local png="$p/share/icons/hicolor/${n}x${n}/apps/$icon.png"
        [ -f "$png" ] || { fail "no ${n}x${n} icon named $icon"; continue; }
        [ "$(identify -format '%m %wx%h' "$png" 2>/dev/null)" = "PNG ${n}x${n}" ] ||
            fail "$png is not a ${n}x${n} PNG: $(identify -format '%m %wx%h' "$png" 2>&1)"
    done

    check "metadata validates" appstreamcli validate --no-net "$p/share/metainfo/glimclock.metainfo.xml"
    # Each language the program speaks: its catalog, and the desktop's texts.
    for l in $LANGUAGES; do
        msgunfmt "$p/share/locale/$l/LC_MESSAGES/glimclock.mo" 2>/dev/null | grep -q "^\"Language: $l\\\\n\"$" ||
            fail "share/locale/$l/LC_MESSAGES/glimclock.mo is not the $l catalog"
        for key in GenericName Comment Keywords; do
            [ -n "$(desktop_key "$desktop" "$key\\[$l\\]")" ] || fail "desktop entry has no $key[$l]"
        done
        grep -q "<summary xml:lang=\"$l\">" "$p/share/metainfo/glimclock.metainfo.xml" ||
            fail "metadata has no $l summary"
    done
    # The metadata launches the installed desktop entry.
    local launchable
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' \
        "$p/share/metainfo/glimclock.metainfo.xml")
    [ -n "$launchable" ] && [ -f "$p/share/applications/$launchable" ] ||
        fail "metadata launches '$launchable', which is not installed"
    grep -q '<release version="3.2"' "$p/share/metainfo/glimclock.metainfo.xml" ||
        fail "metadata names no release 3.2"
    grep -q '<screenshot type="default">' "$p/share/metainfo/glimclock.metainfo.xml" ||
        fail "metadata has no screenshot"
    grep -q '~/.config/GlimClock/GlimClock.conf' "$p/share/metainfo/glimclock.metainfo.xml" ||
        fail "metadata does not name the preferences file"
    check_manual "$p/share/man/man1/glimclock.1.gz"
    grep -q '^Files: \*' "$p/share/doc/glimclock/copyright" || fail "copyright file is not in the Debian format"
}

case $mode in
validate)
    check "desktop entry validates" desktop-file-validate "$source_dir/packaging/glimclock.desktop"
    check "metadata validates" appstreamcli validate --no-net --pedantic "$build/packaging/glimclock.metainfo.xml"
    ;;
install)
    DESTDIR="$work/root" cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "cmake --install"; }
    check_tree "$work/root" /usr/local
    ;;
deb)
    (cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; fail "cpack -G DEB"; exit 1; }
    deb=$(ls "$work"/out/*.deb 2>/dev/null | head -n1)
    [ -n "$deb" ] || { fail "no .deb made"; exit 1; }
    dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb --info"
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = glimclock ] || fail "Package: $(field Package)"
    [ "$(field Version)" = 3.2 ] || fail "Version: $(field Version)"
    [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
    [ "$(field Section)" = utils ] || fail "Section: $(field Section)"
    [[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
    [[ "$(field Homepage)" == https://*/soft/glimclock/ ]] || fail "Homepage: $(field Homepage)"
    [ -n "$(field Description)" ] || fail "no Description"
    [ "$(field Installed-Size)" -gt 0 ] 2>/dev/null || fail "Installed-Size: $(field Installed-Size)"
    # The toolkit, GTK and the C library from what the binary links, the status
    # item library that it loads where a panel shows items; all with versions.
    depends=$(field Depends)
    for lib in libc6 'libstdc\+\+6' libgtk-3-0 libwxgtk3.2-1 libayatana-appindicator3-1; do
        echo "$depends" | grep -Eq "(^|, )($lib) \(>= " || fail "Depends lacks $lib: $depends"
    done
    # Owned by root, with the usual modes.
    dpkg-deb -c "$deb" | awk '$2 != "root/root" { bad = 1; print "owner: " $0 } END { exit bad }' >&2 ||
        fail "files not owned by root"
    dpkg-deb -c "$deb" | grep '^-rwxr-xr-x .* \./usr/bin/glimclock$' >/dev/null || fail "binary mode"
    dpkg-deb -c "$deb" | awk '$1 ~ /^-/ && $NF != "./usr/bin/glimclock" && $1 != "-rw-r--r--" { bad = 1; print } END { exit bad }' >&2 ||
        fail "data files not 644"
    dpkg -x "$deb" "$work/root" || fail "dpkg -x"
    check_tree "$work/root" /usr
    # The packaged binary is the real program and finds its libraries.
    ldd "$work/root/usr/bin/glimclock" | grep 'not found' >&2 && fail "unresolved libraries"
    # Debian's own checker: no error, no warning. Informational tags are shown.
    lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
    status=$?
    cat "$work/lintian.log" >&2
    [ "$status" -le 1 ] || fail "lintian could not check the package (status $status)"
    if [ "$status" != 0 ] || grep -E '^[EW]: ' "$work/lintian.log" >/dev/null; then
        fail "lintian reports errors or warnings"
    fi
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

[ "$failures" = 0 ] && echo "all checks passed ($mode)"
[ "$failures" = 0 ]
