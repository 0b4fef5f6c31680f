#!/usr/bin/env bash
# The README's contact sheets: every screen and panel of the runner's tour (tests/data/screens/every_screen.sd)
# in each language at 150 % text, captured by the headless runner and composed into one picture per language,
# docs/screenshots/sheet_<language>.png (a grid of small screens, each named under it; 256 colours at most).
# Run by hand after a build, never by CI:
#
#   bash scripts/screen-sheets.sh [BUILD_DIR] [LANGUAGE ...]     # default: build, and all five languages
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(en hi es pt-BR id)
sim="$build/styleduel-sim"
[ -x "$sim" ] || { echo "screen-sheets: no runner at $sim (build first)" >&2; exit 1; }
bash "$root/scripts/setup.sh" >/dev/null  # ImageMagick and the DejaVu face for the captions

tour="$root/tests/data/screens/every_screen.sd"
english='call ComfortSettings.SetLanguage("en")'
grep -qF "$english" "$tour" || { echo "screen-sheets: $tour has no English language line" >&2; exit 1; }
# The tour's captures in its order, each with its name as a caption ("casual_no_video" reads "casual no video").
mapfile -t shots < <(sed -n 's/^capture \([a-z0-9_]*\)\.png$/\1/p' "$tour")

declare -A names=([en]=English [hi]=Hindi [es]=Spanish [pt-BR]="Brazilian Portuguese" [id]=Indonesian)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in "${languages[@]}"; do
  dir="$work/$lang"
  mkdir -p "$dir"
  sed "s/SetLanguage(\"en\")/SetLanguage(\"$lang\")/" "$tour" >"$dir/tour.sd"
  if ! (cd "$dir" && "$sim" --seed 3 --report report.json tour.sd >run.log 2>&1); then
    echo "screen-sheets: the tour failed in $lang:" >&2
    tail -n 3 "$dir/run.log" >&2
    exit 1
  fi
  args=()
  for s in "${shots[@]}"; do args+=(-label "${s//_/ }" "$dir/$s.png"); done
  out="$root/docs/screenshots/sheet_$lang.png"
  montage "${args[@]}" -font DejaVu-Sans -pointsize 13 -tile 13x -geometry 198x352+2+2 -background '#f4eef2' \
    -title "${names[$lang]:-$lang}, 150 %% text" -depth 8 "$dir/sheet.png"
  # A palette of 96 colours without dithering: the flat art and the text stay clean, the file small.
  convert "$dir/sheet.png" +dither -colors 96 -define png:compression-level=9 -strip "PNG8:$out"
  echo "screen-sheets: $out ($(du -k "$out" | cut -f1) KB, ${#shots[@]} screens)"
done
