#!/usr/bin/env bash
# Installs what is missing, builds, and runs the viewer: ./run.sh [ARGS]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec build/voxtrel "$@"
