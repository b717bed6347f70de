#!/usr/bin/env bash
# Fails when a file of a layer includes a header of a layer above its own. The layers, lowest
# first, are the folders of src/ (tests/ mirrors them); a layer may use only itself and those
# before it. Usage: scripts/check-layers.sh [ROOT] (default: this repository)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"
layers="rules platform framework app effects world widgets levels screens"
folders=()
for tree in src tests; do
  [ -d "$tree" ] && folders+=("$tree")
done
if [ ${#folders[@]} -eq 0 ]; then
  echo "check-layers: no src/ or tests/ under $root" >&2
  exit 2
fi

grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${folders[@]}" |
  awk -v layers="$layers" '
    BEGIN {
      n = split(layers, names, " ")
      for (i = 1; i <= n; ++i) rank[names[i]] = i
      bad = 0
    }
    # Resolves "." and ".." in a path relative to the repository.
    function normal(path,    parts, count, out, k, i) {
      count = split(path, parts, "/")
      k = 0
      for (i = 1; i <= count; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) --k; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; ++i) path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    {
      # file:line:text, where file has no colon.
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      split(file, own, "/")
      if (!(own[2] in rank)) next
      header = text
      sub(/^[^"<]*["<]/, "", header)
      sub(/[">].*$/, "", header)
      if (header ~ /^\.\.?\//) {
        dir = file; sub(/\/[^\/]*$/, "", dir)
        split(normal(dir "/" header), target, "/")
        layer = (target[1] == "src" || target[1] == "tests") ? target[2] : ""
      } else {
        split(header, target, "/")
        layer = target[1]
      }
      if (layer in rank && rank[layer] > rank[own[2]]) {
        printf "%s:%s: the %s layer includes \"%s\" from the %s layer above it\n",
               file, line, own[2], header, layer
        bad = 1
      }
    }
    END { exit bad }
  '
