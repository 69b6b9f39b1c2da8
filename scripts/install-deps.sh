#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Voxtrel need.
# Quick and silent when everything is present: apt is asked only for what is missing.
set -euo pipefail

PACKAGES=(
  # the program: compiler, Qt, the translations' compiler (lrelease), the manual's PDF writer
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev libzstd-dev qt6-l10n-tools
  weasyprint
  # running it: OpenGL drivers, fonts, icons, Qt's own texts in Russian and English
  libgl1-mesa-dri fonts-liberation2 fonts-dejavu-core adwaita-icon-theme hicolor-icon-theme
  qt6-translations-l10n
  # the tests: GoogleTest, a virtual X server, the DXF and PDF checkers, the Russian locale
  libgtest-dev googletest
  xvfb xauth
  python3-ezdxf poppler-utils locales
  # the Debian package and the desktop files: CPack's dependency scan, the desktop's validators
  # and file types, an ISO 9660 image to tell from programs
  dpkg-dev file desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin genisoimage
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests run once more under a Russian locale (decimal comma).
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "install-deps: generating ru_RU.UTF-8"
  as_root sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
