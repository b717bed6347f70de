#!/usr/bin/env bash
# Lists every entry under a folder (default /dev), one line each in name order: kind, mode, owner,
# device numbers, and for a regular file its size and time of change. The folder's pts/ is left out:
# terminals come and go with the sessions on the machine. Other programs make and remove files
# there too (in shm/), so an entry that is gone before it is looked at is left out of the listing;
# every other failure to list ends with a message and a failure status. find alone looks at the
# entries, once each: a second program would find some of them gone.
# A name is written with each backslash doubled and each newline as \n, so each entry is one line.
# Usage: scripts/dev-listing.sh [FOLDER]
set -euo pipefail
export LC_ALL=C
root=${1:-/dev}
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-dev-listing-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each entry: its fields, then (for a device only, whose numbers -printf cannot give) find's long
# listing of it, a newline, and its name as it is, closed by a NUL.
if ! find "$root" -ignore_readdir_race -path "$root/pts" -prune -o \
  -printf '%y|%m|%U:%G|%s|%T@|' \( \( -type b -o -type c \) -ls -o -printf '\n' \) \
  -printf '%p\0' >"$work/entries"; then
  echo "dev-listing: cannot list the entries of $root" >&2
  exit 1
fi
awk -v OFS='|' '
function escaped(name, shown, i, c) {
  for (i = 1; i <= length(name); i++) {
    c = substr(name, i, 1)
    shown = shown (c == "\\" ? "\\\\" : c == "\n" ? "\\n" : c)
  }
  return shown
}
BEGIN {
  RS = "\0"
  kind["f"] = "regular file"; kind["d"] = "directory"; kind["l"] = "symbolic link"
  kind["c"] = "character special file"; kind["b"] = "block special file"
  kind["p"] = "fifo"; kind["s"] = "socket"; kind["D"] = "door"
}
{
  cut = index($0, "\n")
  head = substr($0, 1, cut - 1)
  split(head, field, "|")
  name = escaped(substr($0, cut + 1))
  type = field[1] in kind ? kind[field[1]] : "weird file"
  if (type == "regular file" && field[4] == 0) type = "regular empty file"
  numbers = "0:0"
  if (field[1] == "b" || field[1] == "c") {
    if (!match(head, /[0-9]+, +[0-9]+ /)) {
      print "dev-listing: no device numbers in: " head > "/dev/stderr"
      exit 1
    }
    split(substr(head, RSTART, RLENGTH), number, /, +/)
    numbers = sprintf("%x:%x", number[1], number[2])
  }
  sub(/\..*/, "", field[5])
  if (type ~ /^regular/) print name, type, field[2], field[3], numbers, field[4], field[5]
  else print name, type, field[2], field[3], numbers
}' "$work/entries" >"$work/lines"
sort -t '|' -k 1,1 "$work/lines"
