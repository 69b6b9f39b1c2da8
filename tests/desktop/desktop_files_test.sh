#!/usr/bin/env bash
# The desktop entry and the metainfo pass the desktop's validators; the G-code file type is
# given to text programs named .nc, .iso, .tap, .cnc, .ngc, .gcode while NetCDF files and a
# real ISO 9660 image keep their own types.
#   desktop_files_test.sh SOURCE_DIR BUILD_DIR MIME_PROBE
set -uo pipefail
SRC=$1 BUILD=$2 PROBE=$3
ID=org.example.Voxtrel
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
expect_eq() { [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"; }

desktop-file-validate "$SRC/data/$ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$BUILD/data/$ID.metainfo.xml" || fail "appstreamcli validate"
grep -qx "Exec=voxtrel %f" "$SRC/data/$ID.desktop" || fail "Exec line"
grep -qx "MimeType=text/x.gcode;" "$SRC/data/$ID.desktop" || fail "MimeType line"

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
# A database of the system's types and ours, as update-mime-database builds it on install.
mkdir -p "$TMP/share/mime/packages" "$TMP/home"
cp /usr/share/mime/packages/freedesktop.org.xml "$SRC/data/$ID.xml" "$TMP/share/mime/packages/"
update-mime-database "$TMP/share/mime" 2>"$TMP/update.log" || { cat "$TMP/update.log"; fail "update-mime-database"; }

cd "$TMP"
# Programs as controls and CAM systems write them: a tape start "%", a Sinumerik header,
# a bare first block, CR LF line ends.
body=$'O1000 (POCKET)\nG90 G21\nG0 X0 Y0 Z5\nG1 Z-1 F100\nG1 X10 Y5\nM30\n'
for name in prog.nc prog.iso prog.tap prog.cnc prog.ngc prog.gcode PROG.NC; do
  printf '%%\n%s%%\n' "$body" > "$name"
done
printf '%%_N_POCKET_MPF\r\nG0 X0 Y0\r\nM30\r\n' > sinumerik.iso
printf '%s' "$body" > bare.iso
printf '%s' "$body" > bare.nc
# A real ISO 9660 image, and NetCDF classic and 64-bit offset files (header and zero padding).
mkdir iso-root && echo "readme" > iso-root/readme.txt
genisoimage -quiet -V DISK -o disk.iso iso-root || fail "genisoimage"
{ printf 'CDF\001'; head -c 60 /dev/zero; } > classic.nc
{ printf 'CDF\002'; head -c 60 /dev/zero; } > offset64.nc

expected() {
  case $1 in
  disk.iso) echo application/x-cd-image ;;
  classic.nc | offset64.nc) echo application/x-netcdf ;;
  *) echo text/x.gcode ;;
  esac
}
files=(prog.nc prog.iso prog.tap prog.cnc prog.ngc prog.gcode PROG.NC sinumerik.iso bare.iso bare.nc
  disk.iso classic.nc offset64.nc)
export XDG_DATA_DIRS="$TMP/share" XDG_DATA_HOME="$TMP/home"
# xdg-mime as a GNOME, Xfce or Cinnamon session asks it (GLib's content types, as the file
# managers of those desktops see the files).
for f in "${files[@]}"; do
  expect_eq "xdg-mime query filetype $f" \
    "$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$f")" "$(expected "$f")"
done
# Qt's MIME database: Voxtrel's own dialogs and Qt's file managers.
while read -r f type; do
  expect_eq "Qt's type of $f" "$type" "$(expected "$f")"
done < <(QT_QPA_PLATFORM=offscreen "$PROBE" "${files[@]}")

if [ $failures -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "desktop files: all checks passed"
