#!/bin/sh
# Makes the Wine prefix the Windows tests run in, once: WINEPREFIX names it.
# The overrides stop Wine offering to install Mono and Gecko.
set -eu
: "${WINEPREFIX:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i
fi
# Waits for the prefix's server, and with it for the registry on disk.
wineserver -w
test -f "$WINEPREFIX/system.reg"
