#!/usr/bin/env bash
# Lists every entry under a folder (default /dev), one line each in name order: kind, mode, owner,
# device numbers, and for a regular file its size and time of change. The folder's pts/ is left out:
# terminals come and go with the sessions on the machine. Other programs make and remove files
# there too (in shm/), so an entry that is gone before it is looked at is left out of the listing;
# every other failure to list ends with a message and a failure status.
# Usage: scripts/dev-listing.sh [FOLDER]
set -euo pipefail
export LC_ALL=C
root=${1:-/dev}
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-dev-listing-XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! find "$root" -ignore_readdir_race -path "$root/pts" -prune -o -print0 >"$work/names"; then
  echo "dev-listing: cannot list the entries of $root" >&2
  exit 1
fi
status=0
sort -z "$work/names" |
  xargs -0 -r stat -c '%n|%F|%a|%u:%g|%t:%T|%s|%Y' >"$work/stats" 2>"$work/errors" ||
  status=$?
# xargs ends with 123 when a stat failed; each such failure must be an entry that has gone.
if [ "$status" -ne 0 ] &&
  { [ "$status" -ne 123 ] ||
    grep -qv "^stat: cannot statx\? '.*': No such file or directory$" "$work/errors"; }; then
  echo "dev-listing: cannot look at the entries of $root (status $status):" >&2
  cat "$work/errors" >&2
  exit 1
fi
awk -F'|' -v OFS='|' '{
  if ($2 ~ /^regular/) print $1, $2, $3, $4, $5, $6, $7
  else print $1, $2, $3, $4, $5
}' "$work/stats"
