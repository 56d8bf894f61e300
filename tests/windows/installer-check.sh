#!/bin/bash
# Installs and uninstalls GlimClock silently under Wine, in a throwaway
# prefix, and checks what each step leaves: files, Start menu entry, the
# uninstaller's registration, the Start at Login value, and the preferences,
# which uninstalling must keep.
#
#   installer-check.sh EXE [SETUP]
#
# EXE is the program to install (any Windows executable will do). Without
# SETUP, makensis builds the installer from packaging/windows/glimclock.nsi
# around EXE; with it, SETUP is checked as it is (it must hold EXE).
# Needs wine, and makensis without SETUP.
set -u

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
exe=$(realpath "$1")
setup=${2:+$(realpath "$2")}
version=$(sed -n 's/^project(GlimClock VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
work=$(mktemp -d "${TMPDIR:-/tmp}/gliminstaller.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\GlimClock'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# reg_value KEY NAME: the value's data, or nothing with status 1 if it is missing.
reg_value() {
    local out
    out=$(wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r') || return 1
    # "    NAME    REG_SZ    DATA"
    echo "$out" | awk -v n="$2" '$1 == n { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; found = 1 }
                                 END { exit !found }'
}
expect_value() {  # KEY NAME DATA
    local got
    if ! got=$(reg_value "$1" "$2"); then
        fail "$1 has no value $2"
    elif [ "$got" != "$3" ]; then
        fail "$1 $2 is '$got', expected '$3'"
    fi
}
expect_no_value() {  # KEY NAME
    local got
    got=$(reg_value "$1" "$2") && fail "$1 still has $2 ('$got')"
}
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }

# run_wine WHAT EXPECTED-STATUS COMMAND...: runs and waits for everything it
# started, as the uninstaller finishes in a copy of itself.
run_wine() {
    local what=$1 expected=$2 status
    shift 2
    wine "$@" >"$work/wine.log" 2>&1
    status=$?
    wineserver -w
    [ "$status" = "$expected" ] || { fail "$what exited with $status, expected $expected"; cat "$work/wine.log" >&2; }
}

# wine_status COMMAND...: the exit status alone, without waiting for the
# prefix's other programs.
wine_status() { wine "$@" >"$work/wine.log" 2>&1; echo $?; }

if [ -z "$setup" ]; then
    setup=$work/GlimClock-$version-setup.exe
    makensis -V2 -DVERSION="$version" -DEXE="$exe" -DOUTFILE="$setup" \
        "$source_dir/packaging/windows/glimclock.nsi" >"$work/makensis.log" 2>&1 ||
        { cat "$work/makensis.log" >&2; echo "FAIL: makensis" >&2; exit 1; }
    grep -q "warning" "$work/makensis.log" && { fail "makensis warned:"; cat "$work/makensis.log" >&2; }
fi

wineboot -i >/dev/null 2>&1
wineserver -w

appdata_w=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
localappdata_w=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
appdata=$(unix_path "$appdata_w")
instdir_w="$localappdata_w\\Programs\\GlimClock"
instdir=$(unix_path "$instdir_w")
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/GlimClock.lnk"
if [ ! -d "$appdata" ] || [ -z "$localappdata_w" ]; then
    echo "FAIL: no application-data folders in the prefix" >&2
    exit 1
fi

# Preferences of an earlier install, which nothing here may touch.
prefs=$appdata/GlimClock/GlimClock.ini
mkdir -p "$(dirname "$prefs")"
printf '[Clock]\r\nPlace=100,100\r\n' >"$prefs"
cp "$prefs" "$work/prefs.before"

check_installed() {  # INSTDIR_W INSTDIR
    local dir_w=$1 dir=$2
    cmp -s "$exe" "$dir/glimclock.exe" || fail "$dir/glimclock.exe is not the program"
    [ -f "$dir/uninstall.exe" ] || fail "no uninstaller in $dir"
    [ "$(find "$dir" -type f | wc -l)" = 2 ] || fail "$dir holds $(find "$dir" -type f | tr '\n' ' ')"
    if [ -f "$shortcut" ]; then
        # the link holds its target's path
        strings -a -e l "$shortcut" | grep -qiF "$dir_w\\glimclock.exe" ||
            strings -a "$shortcut" | grep -qiF "$dir_w\\glimclock.exe" ||
            fail "the Start menu entry does not lead to $dir_w\\glimclock.exe"
    else
        fail "no Start menu entry $shortcut"
    fi
    expect_value "$UNINSTALL_KEY" DisplayName GlimClock
    expect_value "$UNINSTALL_KEY" DisplayVersion "$version"
    expect_value "$UNINSTALL_KEY" Publisher "Korvel Software"
    expect_value "$UNINSTALL_KEY" DisplayIcon "$dir_w\\glimclock.exe,0"
    expect_value "$UNINSTALL_KEY" InstallLocation "$dir_w"
    expect_value "$UNINSTALL_KEY" UninstallString "\"$dir_w\\uninstall.exe\""
    expect_value "$UNINSTALL_KEY" QuietUninstallString "\"$dir_w\\uninstall.exe\" /S"
    expect_value "$UNINSTALL_KEY" NoModify 0x1
    expect_value "$UNINSTALL_KEY" NoRepair 0x1
    local size kb
    size=$(reg_value "$UNINSTALL_KEY" EstimatedSize) || fail "no EstimatedSize"
    kb=$(( ($(stat -c %s "$exe") + $(stat -c %s "$dir/uninstall.exe")) / 1024 ))
    # in KiB, rounded as Windows likes
    if [ -z "$size" ] || [ $((size)) -lt $((kb - 2)) ] || [ $((size)) -gt $((kb + 2)) ]; then
        fail "EstimatedSize is $size, the files are $kb KiB"
    fi
}

check_removed() {  # INSTDIR
    [ ! -e "$1" ] || fail "$1 is still there: $(find "$1" | tr '\n' ' ')"
    [ ! -e "$shortcut" ] || fail "the Start menu entry is still there"
    wine reg query "$UNINSTALL_KEY" >/dev/null 2>&1 && fail "$UNINSTALL_KEY is still there"
    expect_no_value "$RUN_KEY" GlimClock
    cmp -s "$prefs" "$work/prefs.before" || fail "the preferences did not survive: $(ls -la "$(dirname "$prefs")" 2>&1)"
}

echo "== silent install"
run_wine "setup /S" 0 "$setup" /S
check_installed "$instdir_w" "$instdir"
expect_no_value "$RUN_KEY" GlimClock
cmp -s "$prefs" "$work/prefs.before" || fail "installing changed the preferences"

echo "== silent install again, starting at login"
run_wine "setup /S /StartAtLogin" 0 "$setup" /S /StartAtLogin
check_installed "$instdir_w" "$instdir"
expect_value "$RUN_KEY" GlimClock "\"$instdir_w\\glimclock.exe\""

echo "== the installed program starts, and holds its file while it runs"
wine "$instdir/glimclock.exe" >"$work/program.log" 2>&1 &
program=$!
sleep 5
if kill -0 "$program" 2>/dev/null; then
    # neither may leave half a program behind
    status=$(wine_status "$setup" /S)
    [ "$status" = 2 ] || fail "setup over the running program exited with $status, expected 2"
    cmp -s "$exe" "$instdir/glimclock.exe" || fail "setup over the running program changed it"
    # _?= keeps the uninstaller in place, so its status is its own
    status=$(wine_status "$instdir/uninstall.exe" /S "_?=$instdir_w")
    [ "$status" = 2 ] || fail "uninstalling the running program exited with $status, expected 2"
    check_installed "$instdir_w" "$instdir"
    wine taskkill /F /IM glimclock.exe >/dev/null 2>&1
    wait "$program"
    wineserver -w
else
    wait "$program"
    status=$?
    [ "$status" = 0 ] || fail "the installed program exited with $status: $(cat "$work/program.log")"
    echo "note: the program ended at once, so the running-program case was not checked"
fi

echo "== silent uninstall"
quiet=$(reg_value "$UNINSTALL_KEY" QuietUninstallString)
[ "$quiet" = "\"$instdir_w\\uninstall.exe\" /S" ] || fail "QuietUninstallString is '$quiet'"
run_wine "uninstall /S" 0 "$instdir/uninstall.exe" /S
check_removed "$instdir"

echo "== silent install into a folder of the user's choice, and out again"
other_w='C:\Tools\Clock'
other=$(unix_path "$other_w")
run_wine "setup /S /D=" 0 "$setup" /S "/D=$other_w"
check_installed "$other_w" "$other"
[ ! -e "$instdir" ] || fail "installing elsewhere also made $instdir"
run_wine "uninstall /S" 0 "$other/uninstall.exe" /S
check_removed "$other"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "installer: all checks passed"
