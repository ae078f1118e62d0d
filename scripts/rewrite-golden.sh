#!/usr/bin/env bash
# Rewrites the state-hash streams of the golden battles (tests/golden/streams/)
# and their after-battle reports (tests/golden/reports/) from the release build. Run it only for a change that is meant to alter the
# battles, and say in its commit why they changed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${GX_JOBS:-$(nproc)}"
bash scripts/build.sh
# Every stream is written afresh, so that one of a battle no longer fought
# shows as removed.
rm -f tests/golden/streams/*.txt
(cd build && GX_GOLDEN_REWRITE=1 ctest -j"$jobs" -L golden --output-on-failure --timeout 600)
git --no-pager diff --stat -- tests/golden/streams tests/golden/reports
