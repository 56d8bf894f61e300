#!/bin/bash
# Runs a command in a mount namespace of its own, in which a test can cover
# the system's zone file with another zone without touching the machine's:
#
#   nsenter -t PID -m sh -c 'mount --bind ZONEFILE "$(readlink -f /etc/localtime)"'
#
# Needs root (CI runs as root).
#
#   private-zone.sh command [args...]
set -eu
if [ "${1:-}" != --inside ]; then
    exec unshare -m --propagation private -- "$0" --inside "$@"
fi
shift
# A machine without a zone file gets one, in this namespace only, for the
# test to cover.
if [ ! -f "$(readlink -f /etc/localtime)" ]; then
    mount -t tmpfs tmpfs /mnt
    mkdir /mnt/upper /mnt/work
    mount -t overlay overlay -o lowerdir=/etc,upperdir=/mnt/upper,workdir=/mnt/work /etc
    ln -sfn /usr/share/zoneinfo/Etc/UTC /etc/localtime
fi
exec "$@"
