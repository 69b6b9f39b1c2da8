#!/usr/bin/env bash
# Configures (once) and builds Voxtrel in build/. Arguments go to CMake's configure step
# (./test.sh passes -DVOXTREL_WERROR=ON); once configured, they are applied to the cache.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B build "$@" >/dev/null
fi
cmake --build build -j "$(nproc)"
