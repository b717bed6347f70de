#!/usr/bin/env bash
# Regenerates every packaged asset under assets/: the fonts (copied from Debian font packages with
# their licences), the pictures (tools/assetgen) and the sound effects and music (tools/soundgen).
# Running it twice gives the same files. Usage: scripts/make-assets.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

scripts/deps.sh
# Needed only to regenerate: the fonts' packages and the Ogg Vorbis and MP3 encoders.
packages=(fonts-comic-neue fonts-kaushanscript vorbis-tools lame)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# copy_font PACKAGE FILE NAME DESCRIPTION: assets/fonts/NAME.ttf and NAME.LICENSE.txt.
copy_font() {
  local source
  source=$(dpkg -L "$1" | grep "/$2\$" | head -n 1)
  if [ -z "$source" ]; then
    echo "make-assets: $2 not found in package $1" >&2
    exit 1
  fi
  cp "$source" "assets/fonts/$3.ttf"
  {
    echo "$3.ttf is $4 ($2 from the Debian package $1), unchanged."
    echo "Its licence and copyright follow."
    echo
    cat "/usr/share/doc/$1/copyright"
  } > "assets/fonts/$3.LICENSE.txt"
}
mkdir -p assets/fonts
copy_font fonts-comic-neue ComicNeue-Regular.otf Komika_Text "Comic Neue Regular"
copy_font fonts-comic-neue ComicNeue-Bold.otf Komika_Text_Bold "Comic Neue Bold"
copy_font fonts-kaushanscript KaushanScript-Regular.otf handsean "Kaushan Script"

cmake -S . -B "$build" -G Ninja
cmake --build "$build" --target assetgen soundgen -j "$(nproc)"
"$build/tools/assetgen/assetgen" assets/images
"$build/tools/soundgen/soundgen" assets/audio assets/ogg
