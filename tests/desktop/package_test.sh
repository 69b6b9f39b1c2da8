#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its control fields and file list, unpacks it
# and runs the unpacked program: --version, an export (the same bytes as the build's), and
# the options of an installed program (an administrator's defaults beside the executable,
# the user's file in $XDG_CONFIG_HOME over them).
#   package_test.sh SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail
SRC=$1 BUILD=$2 VERSION=$3
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
expect_eq() { [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"; }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$TMP/out" > "$TMP/cpack.log" 2>&1 ||
  { cat "$TMP/cpack.log"; echo "FAILED: cpack"; exit 1; }
ARCH=$(dpkg --print-architecture)
DEB="$TMP/out/voxtrel_${VERSION}_${ARCH}.deb"
[ -f "$DEB" ] || { ls "$TMP/out"; echo "FAILED: no $DEB"; exit 1; }

# Control fields.
expect_eq Package "$(dpkg-deb -f "$DEB" Package)" voxtrel
expect_eq Version "$(dpkg-deb -f "$DEB" Version)" "$VERSION"
expect_eq Architecture "$(dpkg-deb -f "$DEB" Architecture)" "$ARCH"
expect_eq Section "$(dpkg-deb -f "$DEB" Section)" graphics
depends=$(dpkg-deb -f "$DEB" Depends)
# The libraries it links (found by dpkg-shlibdeps) and what it needs at run time.
for need in libc6 libstdc++6 libqt6widgets6 libqt6openglwidgets6 libqt6svg6 libqt6printsupport6 \
  libgl1-mesa-dri fonts-liberation2 fonts-dejavu-core adwaita-icon-theme hicolor-icon-theme \
  qt6-translations-l10n; do
  tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ .*//' | grep -qxF -- "$need" ||
    fail "Depends lacks $need: $depends"
done

# The file list: exactly the installed files, all under /usr.
ID=org.example.Voxtrel
files=$(dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=$(sort <<EOF2
./usr/bin/voxtrel
./usr/share/applications/$ID.desktop
./usr/share/doc/voxtrel/README.md
./usr/share/doc/voxtrel/copyright
$(for s in 16 22 24 32 48 64 128 256; do echo "./usr/share/icons/hicolor/${s}x${s}/apps/$ID.png"; done)
./usr/share/icons/hicolor/scalable/apps/$ID.svg
./usr/share/metainfo/$ID.metainfo.xml
./usr/share/mime/packages/$ID.xml
./usr/share/voxtrel/help.pdf
./usr/share/voxtrel/help_en.pdf
EOF2
)
expect_eq "file list" "$files" "$expected"
grep -q "^License: GPL-3.0-or-later" <(dpkg-deb --fsys-tarfile "$DEB" |
  tar -xO ./usr/share/doc/voxtrel/copyright) || fail "copyright names the licence"

# The unpacked program runs.
ROOT="$TMP/root"
dpkg-deb -x "$DEB" "$ROOT" || fail "dpkg-deb -x"
EXE="$ROOT/usr/bin/voxtrel"
export HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/config"
mkdir -p "$HOME"
expect_eq "--version" "$("$EXE" --version)" "voxtrel $VERSION"
PROGRAM="$SRC/examples/pocket.nc"
"$EXE" --export "$TMP/unpacked.dxf" "$PROGRAM" || fail "export from the unpacked program"
"$BUILD/voxtrel" --export "$TMP/built.dxf" "$PROGRAM" --ini "$TMP/none.ini" || fail "export"
cmp -s "$TMP/unpacked.dxf" "$TMP/built.dxf" || fail "the unpacked program's export differs"

# Options of an installed program: the administrator's defaults beside the executable
# (Acceleration=0 changes the time), the user's file over them (back to 500).
run_time() { "$EXE" --info "$PROGRAM" | sed -n 's/^run time seconds: //p'; }
plain=$(run_time)
printf '[Options]\r\nAcceleration=0\r\n' > "$ROOT/usr/bin/voxtrel.ini"
admin=$(run_time)
mkdir -p "$XDG_CONFIG_HOME/voxtrel"
printf '[Options]\r\nAcceleration=500\r\n' > "$XDG_CONFIG_HOME/voxtrel/voxtrel.ini"
user=$(run_time)
[ -n "$plain" ] && [ "$plain" != "$admin" ] || fail "defaults not read: '$plain' '$admin'"
expect_eq "the user's options over the defaults" "$user" "$plain"
[ ! -e "$HOME/.config" ] || fail "the command line wrote a configuration folder"

if [ $failures -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "package: all checks passed"
