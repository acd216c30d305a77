#!/bin/sh
# Mounts or unmounts a 256 KiB tmpfs for the disk-full test of unace.dll. Without the right to
# mount (not root) it leaves a plain folder without the marker file, and the test skips.
#   tiny_disk.sh mount|umount DIR
set -u
dir=$2
case $1 in
  mount)
    mkdir -p "$dir"
    if ! mountpoint -q "$dir"; then
      mount -t tmpfs -o size=256k tmpfs "$dir" 2>/dev/null && touch "$dir/.tiny-disk"
    fi
    ;;
  umount)
    if mountpoint -q "$dir"; then umount "$dir"; fi
    ;;
esac
exit 0
