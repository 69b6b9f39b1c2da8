#!/usr/bin/env bash
# Seeds small corpora for the fuzz targets from the sample programs, in DIR (default
# build-fuzz/corpus): DIR/gcode, DIR/export (one settings byte, then a program), DIR/ini (an
# options file, NUL, values to write), DIR/cli (arguments separated by NUL).
set -euo pipefail
cd "$(dirname "$0")/.."
DIR=${1:-build-fuzz/corpus}
mkdir -p "$DIR"/{gcode,export,ini,cli}
i=0
for f in examples/* tests/golden/corner/corner.nc; do
  i=$((i + 1))
  { printf '\x0%d' $((i % 8)); cat "$f"; } > "$DIR/gcode/sample$i"
  { printf '\x0%d' $((i % 8)); head -c 4000 "$f"; } > "$DIR/export/sample$i"
done
printf '[Options]\r\nBackColor=0\r\nArrowsSize=5\r\nArcSegmentSize=0.5\r\n\r\n[MRU]\r\nCount=8\r\nFile0=/tmp/a.nc\r\n\0\x01keyA1 value\x01\x02key2=x\x01' > "$DIR/ini/options"
printf '\xEF\xBB\xBF; comment\n[ Options ]\nCutColor = 0x1F\nFeedColor=$FF\n[options]\nX=1\0\x00CutColor\x01' > "$DIR/ini/bom"
printf '[MRU]\r\nCount=4\r\nPathView=1\r\nShortLen=40\r\n\0\x03abcdef  spaced value  \x01' > "$DIR/ini/mru"
printf -- '--export\0out.cor\0in.nc\0--ini\0x.ini' > "$DIR/cli/export"
printf -- '--export\0pic.BMP\0in.nc\0--size\0800x600\0--view\0top' > "$DIR/cli/bmp"
printf -- '--info\0in.nc\0--arc-segment-size=0.25\0--smooth-small-arcs' > "$DIR/cli/info"
printf -- '--ini=a.ini\0--\0-odd.nc\0more.nc' > "$DIR/cli/gui"
printf -- '--help\0--version' > "$DIR/cli/help"
echo "seeded $DIR"
