#!/usr/bin/env bash
# Exports and checks in a loop while copy-budget saves back to back, on the
# usual file system and on ext2 with small inodes, whose change times are
# whole seconds: every read shows one whole state of the disk, and none is
# refused because the disk kept moving.
set -u
pwtool=$1
work=$(mktemp -d /tmp/pwreaders.XXXXXX)
mounted=""
cleanup() {
  [ -z "$mounted" ] || umount "$mounted"
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
saves=150

# The disk in $1: a year whose months 3 to 12 hold month 1's or month 2's
# budget, after the one copy or the other.
lay_disk() {
  mkdir -p "$work/demo" "$1"
  [ -e "$work/demo/year" ] || "$pwtool" demo "$work/demo" >/dev/null
  "$pwtool" new-year "$work/demo" "$1" --year 2027 --copy-budgets >/dev/null
}
copy() { "$pwtool" copy-budget "$1" --from "$2" --to 3-12 >/dev/null; }
read_all() { "$pwtool" export "$1" --report all --format csv; }

beside_writer() { # place folder
  local place=$1 disk=$2 i
  lay_disk "$disk" || { echo "FAIL $place: laying out the disk"; fail=1; return; }
  copy "$disk" 1 && local from1 && from1=$(read_all "$disk")
  copy "$disk" 2 && local from2 && from2=$(read_all "$disk")
  [ "$from1" != "$from2" ] || { echo "FAIL $place: the two copies look alike"; fail=1; return; }
  rm -f "$work/stop"
  (
    for i in $(seq 1 $saves); do copy "$disk" $((i % 2 + 1)) || echo "save $i failed" >>"$work/writer"; done
    touch "$work/stop"
  ) &
  local writer=$!
  local reads=0 ones=0 twos=0 checks=0 out
  while [ ! -e "$work/stop" ]; do
    reads=$((reads + 1))
    if out=$(read_all "$disk" 2>"$work/err"); then
      if [ "$out" = "$from1" ]; then ones=$((ones + 1))
      elif [ "$out" = "$from2" ]; then twos=$((twos + 1))
      else echo "FAIL $place: export $reads is neither whole state"; fail=1; fi
    else
      echo "FAIL $place: export $reads: $(cat "$work/err")"; fail=1
    fi
    if out=$("$pwtool" check "$disk" 2>&1); then checks=$((checks + 1))
    else echo "FAIL $place: check: $out"; fail=1; fi
  done
  wait "$writer"
  if [ -e "$work/writer" ]; then echo "FAIL $place: $(cat "$work/writer")"; fail=1; rm -f "$work/writer"; fi
  # Both states were seen: the reads met the saves.
  if [ "$ones" -gt 0 ] && [ "$twos" -gt 0 ]; then
    echo "ok   $place: $reads exports ($ones and $twos of the two states) and $checks checks beside $saves saves"
  else
    echo "FAIL $place: $reads exports saw only one state ($ones, $twos)"; fail=1
  fi
}

beside_writer "the usual file system" "$work/disk"

# ext2 with 128-byte inodes keeps its times to the second.
image=$work/ext2.img
mkdir -p "$work/mnt"
truncate -s 16M "$image" && mkfs.ext2 -q -F -I 128 "$image" 2>/dev/null  # it warns of the year 2038
if mount -o loop "$image" "$work/mnt" 2>"$work/mount-err"; then
  mounted=$work/mnt
  beside_writer "ext2 with whole-second times" "$work/mnt/disk"
elif [ "$(id -u)" = 0 ] && losetup -f >/dev/null 2>&1; then
  echo "FAIL a loop device is free but the ext2 image did not mount: $(cat "$work/mount-err")"
  fail=1
else
  echo "SKIP ext2 with whole-second times: no loop mount here (needs root and a loop device)"
  [ "$fail" = 0 ] && exit 77
fi
exit "$fail"
