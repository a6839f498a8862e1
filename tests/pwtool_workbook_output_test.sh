#!/usr/bin/env bash
# Where the workbook goes: never to a terminal; through a pipe whole; to
# --output renamed into place, its working files beside it and none in the
# system's temporary folder.
set -u
pwtool=$(realpath "$1")
work=$(mktemp -d "$PWD/pwworkbook.XXXXXX")  # away from /tmp, which must stay untouched
trap 'rm -rf "$work"' EXIT
fail=0
ok() { echo "ok   $1"; }
bad() { echo "FAIL $1"; fail=1; }
for program in script strace unzip; do
  command -v $program >/dev/null || { echo "FAIL $program is missing (scripts/install-packages test)"; exit 1; }
done

mkdir "$work/disk" "$work/here" "$work/out" "$work/systemp"
"$pwtool" demo "$work/disk" >/dev/null || { echo "FAIL no demo disk"; exit 1; }

# A terminal gets a refusal, not the bytes of a workbook.
script -qec "'$pwtool' export '$work/disk' --report all --format xlsx" /dev/null >"$work/terminal" 2>&1
status=$?
said=$(tr -d '\r' <"$work/terminal")
[ $status = 2 ] && [ "$said" = "pwtool: --format xlsx writes a workbook, not text for a terminal: give --output FILE" ] \
  && ok "a terminal is refused" || bad "a terminal: status $status, said: $said"

# A pipe gets the whole workbook; the working file in the current folder is gone.
(cd "$work/here" && "$pwtool" export "$work/disk" --report year --item 3 --format xlsx | cat >"$work/piped.xlsx")
unzip -tq "$work/piped.xlsx" >/dev/null && ok "a pipe gets a whole workbook" || bad "the piped workbook is damaged"
[ -z "$(ls -A "$work/here")" ] && ok "nothing left in the current folder" || bad "left: $(ls -A "$work/here")"

# --output: every file the tool and the library make is in the output's folder.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
# (-y names the folder of a name given relative to an open folder.)
TMPDIR="$work/systemp" strace -f -qq -y -o "$work/trace" -e trace=open,openat,creat,mkdir,rename,renameat,renameat2 \
  "$pwtool" export "$work/disk" --report all --format xlsx --output "$work/out/2026.xlsx" || bad "the export itself"
made=$(grep -E 'O_CREAT|creat\(|mkdir' "$work/trace" \
  | sed -E 's/^.*at\([0-9]+<([^>]*)>, "([^"]*)".*$/\1\/\2/; t; s/^[^"]*"([^"]*)".*$/\1/' \
  | grep -v "^$work/out/" | sort -u)
[ -z "$made" ] && ok "its files are made in the output's folder only" || bad "files made elsewhere: $made"
out_folder="[0-9]+<$work/out>, "
grep -qE "rename[a-z0-9]*\($out_folder\"\.2026\.xlsx\.pwtool-[^\"]*\", $out_folder\"2026\.xlsx\"" "$work/trace" \
  && ok "the workbook is renamed into place" || bad "no rename into place: $(grep rename "$work/trace")"
[ "$(ls -A "$work/out")" = "2026.xlsx" ] && [ -z "$(ls -A "$work/systemp")" ] \
  && ok "only the workbook is left" || bad "left: $(ls -A "$work/out" "$work/systemp")"
unzip -tq "$work/out/2026.xlsx" >/dev/null || bad "the workbook is damaged"

# A file size limit stops the library's writing: one line, and nothing left.
mkdir "$work/small"
(ulimit -f 50; "$pwtool" export "$work/disk" --report all --format xlsx --output "$work/small/2026.xlsx" 2>"$work/err")
status=$?
[ $status = 2 ] && [ "$(cat "$work/err")" = "pwtool: cannot write the workbook in $work/small: File too large" ] \
  && [ -z "$(ls -A "$work/small")" ] && ok "a failed write leaves nothing" \
  || bad "a failed write: status $status, said: $(cat "$work/err"), left: $(ls -A "$work/small")"

# A folder that is not there: refused before anything is made.
"$pwtool" export "$work/disk" --report all --format xlsx --output "$work/none/2026.xlsx" 2>"$work/err"
status=$?
[ $status = 2 ] && grep -q "^pwtool: --output $work/none/2026.xlsx: no folder $work/none" "$work/err" \
  && ok "a missing folder is refused" || bad "a missing folder: status $status, said: $(cat "$work/err")"
exit $fail
