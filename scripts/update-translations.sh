#!/usr/bin/env bash
# Brings translations/voxtrel_*.ts up to date with the texts of the sources (lupdate of Debian's
# qt6-l10n-tools): new texts come in unfinished, texts no longer used are dropped.
# Translate the unfinished ones (Qt Linguist, or any editor), then build: lrelease compiles
# the files into the program.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=/usr/lib/qt6/bin/lupdate
[ -x "$LUPDATE" ] || LUPDATE=lupdate
for ts in translations/voxtrel_*.ts; do
  "$LUPDATE" -silent -locations none -no-obsolete -source-language ru_RU src -ts "$ts"
done
