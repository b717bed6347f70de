#!/usr/bin/env bash
# The listing that CI compares before and after the tests, over a small tree of its own: entries
# that other programs make and remove while it runs are no failure, pts/ is left out, a regular
# file shows its size, and a folder that cannot be listed fails with a message.
# Usage: dev_listing_test.sh PATH_TO_DEV_LISTING
set -euo pipefail
umask 022
owner="$(id -u):$(id -g)"
listing=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-dev-listing-test-XXXXXX")
churn=""
cleanup() {
  if [ -n "$churn" ]; then
    kill "$churn" 2>/dev/null || true
    wait "$churn" 2>/dev/null || true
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

# Files made and removed as fast as a shell can, as another program's would be in shm/.
(
  while :; do
    for i in 1 2 3 4 5 6 7 8; do : >"$root/shm/f$i"; done
    rm -f "$root/shm/"f*
  done
) &
churn=$!
for _ in $(seq 150); do
  if ! "$listing" "$root" >"$work/out" 2>"$work/err"; then
    fail "a listing while files come and go failed:"
    sed 's/^/    /' "$work/err"
    break
  fi
done
kill "$churn"
wait "$churn" 2>/dev/null || true
churn=""

rm -f "$root/shm/"f*
"$listing" "$root" >"$work/out"
grep -q "^$root/pts" "$work/out" && fail "pts/ is listed"
grep -qx "$root/kept|regular file|644|$owner|0:0|3|[0-9]*" "$work/out" ||
  fail "the regular file is not listed with its size: $(grep kept "$work/out")"
grep -qx "$root/pipe|fifo|644|$owner|0:0" "$work/out" ||
  fail "the pipe is not listed as one: $(grep pipe "$work/out")"

if "$listing" "$work/missing" >"$work/out" 2>"$work/err" || ! [ -s "$work/err" ]; then
  fail "a folder that cannot be listed did not fail with a message"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) wrong"
  exit 1
fi
