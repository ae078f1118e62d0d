#!/usr/bin/env bash
# Configures and builds the release tree in build/; the programs and the data
# set land in build/run/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${GX_JOBS:-$(nproc)}"
