#!/usr/bin/env bash
# Renders the PNG sizes of the program's icon from ardo-exam.svg (needs rsvg-convert, Debian
# package librsvg2-bin). The PNGs are committed; run this after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" ardo-exam.svg -o "$size.png"
done
