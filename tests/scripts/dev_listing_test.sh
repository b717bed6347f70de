#!/usr/bin/env bash
# The listing that CI compares before and after the tests, over a small tree of its own: entries
# that other programs make and remove while it runs (one named with a quote among them) are no
# failure, pts/ is left out, a regular file shows its size, every entry is one line whatever its
# name, and a folder that cannot be listed fails with a message.
# Usage: dev_listing_test.sh PATH_TO_DEV_LISTING
set -euo pipefail
umask 022
owner="$(id -u):$(id -g)"
listing=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-dev-listing-test-XXXXXX")
churn=""
# The churn below ends at the stop file, once its last touch and rm are done: a shell killed
# instead would leave its touch making files after the listing.
stop_churn() {
  touch "$work/stop"
  wait "$churn"
}
cleanup() {
  if [ -n "$churn" ]; then
    stop_churn || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

root=$work/dev
mkdir -p "$root/shm" "$root/pts"
: >"$root/pts/0"
printf 'abc' >"$root/kept"
mkfifo "$root/pipe"
# Names that a listing line could quote or break.
odd=("it's" "two"$'\n'"lines" "back\\slash")
for name in "${odd[@]}"; do touch -d @1000000000 "$root/$name"; done

# Files made and removed as fast as a shell can, as another program's would be in shm/: so many
# at once that find meets some of them gone in most listings, and each named with a quote. Each
# round removes what it made, so none is left once it has stopped.
(
  while [ ! -e "$work/stop" ]; do
    touch "$root/shm/it's "{1..1000}
    rm -f "$root/shm/it's "*
  done
) &
churn=$!
for _ in $(seq 60); do
  if ! "$listing" "$root" >"$work/out" 2>"$work/err"; then
    fail "a listing while files come and go failed:"
    sed 's/^/    /' "$work/err"
    break
  fi
done
stop_churn || fail "making and removing files in shm/ failed"
churn=""

"$listing" "$root" >"$work/out"
grep -q "^$root/pts" "$work/out" && fail "pts/ is listed"
grep -qx "$root/kept|regular file|644|$owner|0:0|3|[0-9]*" "$work/out" ||
  fail "the regular file is not listed with its size: $(grep kept "$work/out")"
grep -qx "$root/pipe|fifo|644|$owner|0:0" "$work/out" ||
  fail "the pipe is not listed as one: $(grep pipe "$work/out")"
# Each as one line: a backslash doubled, a newline as \n.
for listed in "it's" 'two\nlines' 'back\\slash'; do
  grep -qxF "$root/$listed|regular empty file|644|$owner|0:0|0|1000000000" "$work/out" ||
    fail "$listed is not listed on one line of its own: $(grep -vF "$root/shm" "$work/out")"
done
entries=$(find "$root" -path "$root/pts" -prune -o -printf x | wc -c)
lines=$(wc -l <"$work/out")
[ "$lines" -eq "$entries" ] || fail "$entries entries listed on $lines lines"

if "$listing" "$work/missing" >"$work/out" 2>"$work/err" || ! [ -s "$work/err" ]; then
  fail "a folder that cannot be listed did not fail with a message"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) wrong"
  exit 1
fi
