#!/usr/bin/env bash
# Builds everything and starts the game in its run folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build/run
exec ./GXMAIN "$@"
