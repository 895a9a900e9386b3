#!/usr/bin/env bash
# Renders the program's icons (src/gui/icons) from their SVG sources into the PNG files that the
# program carries: each toolbar icon at 32 pixels and at 64 for screens at twice the density, the
# program's own icon at the sizes window systems ask for. Run it after changing an SVG; the build
# reads only the PNG files, so it needs no SVG support.
set -euo pipefail
icons="$(cd "$(dirname "${BASH_SOURCE[0]}")/../src/gui/icons" && pwd)"
if ! command -v rsvg-convert >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends librsvg2-bin
fi
for svg in "$icons"/tabler/*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert -w 32 -h 32 "$svg" -o "$icons/$name.png"
  rsvg-convert -w 64 -h 64 "$svg" -o "$icons/$name@2x.png"
done
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$icons/vantora.svg" -o "$icons/vantora-$size.png"
done
