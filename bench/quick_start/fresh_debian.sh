#!/usr/bin/env bash
# The quick start on a fresh Debian machine: a clean chroot made by
# debootstrap (minbase, this machine's release and mirror), the source tree
# copied in, and in it
#   run    ./scripts/run under Xvfb: the time from the command to the first
#          frame presented, and the packages it installed
#   test   ./scripts/test: its time and the suite's summary
#
#   sudo bench/quick_start/fresh_debian.sh CHROOT_DIR run|test
#
# Needs root and debootstrap. CHROOT_DIR is made on the first use and kept
# (a second `run` would find its packages installed: use a new folder);
# `test` after `run` in one folder measures what scripts/test adds. An X
# server stands in for the user's desktop: xvfb is installed before the
# clock starts. Builds use 8 cores (taskset), as the machine's share.
set -euo pipefail
root=$1 what=$2
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh_debian.sh: needs root (debootstrap, chroot)" >&2; exit 2; }
mounts=(proc sys dev dev/pts dev/shm)
cleanup() { for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "$root/${mounts[i]}" 2>/dev/null || true; done; }
trap cleanup EXIT
if [ ! -x "$root/bin/bash" ]; then
  . /etc/os-release
  mirror=$({ cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null || true; } |
    sed -n 's/^URIs: *//p; s/^deb \(http[^ ]*\) .*/\1/p' | head -1)
  [ -n "$mirror" ] || { echo "fresh_debian.sh: no Debian mirror in /etc/apt/sources.list*" >&2; exit 1; }
  debootstrap --variant=minbase "$VERSION_CODENAME" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -5 "$root.debootstrap.log"; exit 1; }
  # The machine's own package sources (release, updates, security).
  rm -f "$root/etc/apt/sources.list"
  cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || cp /etc/apt/sources.list "$root/etc/apt/"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
fi
for m in "${mounts[@]}"; do mountpoint -q "$root/$m" || mount --bind "/$m" "$root/$m"; done
rm -rf "$root/root/vorlanmere"
mkdir -p "$root/root/vorlanmere"
(cd "$source_tree" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$root/root/vorlanmere"
in_chroot() { chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
packages() { in_chroot dpkg-query -W -f='${Status}\n' | grep -c "install ok installed"; }

case $what in
  run)
    in_chroot bash -c 'command -v Xvfb >/dev/null || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth >/dev/null; }'
    before=$(packages)
    in_chroot bash -c '
      cd /root/vorlanmere
      Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
      sleep 1
      rm -f /tmp/record
      start=$(date +%s.%N)
      DISPLAY=:77 VORLANMERE_PRESENTATION_RECORD=/tmp/record taskset -c 0-7 ./scripts/run >/tmp/run.out 2>/tmp/run.err & run=$!
      until grep -q "^# first" /tmp/record 2>/dev/null; do
        kill -0 $run 2>/dev/null || { echo "scripts/run ended before a frame:"; tail -20 /tmp/run.err; kill $xvfb; exit 1; }
        sleep 0.05
      done
      end=$(date +%s.%N)
      sleep 2
      kill $run; wait $run 2>/dev/null; kill $xvfb
      grep -E "^Installing|^Built in|^  the " /tmp/run.err
      awk -v s=$start -v e=$end "BEGIN { printf \"from ./scripts/run to the first frame: %.1f s\\n\", e - s }"
    '
    echo "packages installed by scripts/run: $(($(packages) - before)) (with their dependencies; $before before)"
    ;;
  test)
    before=$(packages)
    start=$(date +%s.%N)
    status=0
    in_chroot bash -c 'cd /root/vorlanmere && taskset -c 0-7 ./scripts/test' >"$root/tmp/test.log" 2>&1 || status=$?
    end=$(date +%s.%N)
    grep -E "^Installing|tests passed|tests failed|Skipped|Failed|\*\*\*" "$root/tmp/test.log" | tail -30
    awk -v s="$start" -v e="$end" 'BEGIN { printf "scripts/test: %.0f s\n", e - s }'
    echo "packages installed by scripts/test: $(($(packages) - before)) (with their dependencies; $before before); status $status"
    echo "(the whole log: $root/tmp/test.log)"
    ;;
  *) echo "usage: fresh_debian.sh CHROOT_DIR run|test" >&2; exit 2 ;;
esac
