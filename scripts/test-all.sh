#!/usr/bin/env bash
# Builds and runs every test: the release tree, the sanitizer tree (address
# and undefined behaviour) and short fuzzing runs of every parser of outside
# input.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${GX_JOBS:-$(nproc)}"
fuzz_seconds="${GX_FUZZ_SECONDS:-20}"

echo "== release build and tests"
bash scripts/build.sh
(cd build && ctest -j"$jobs" --output-on-failure --timeout 600)

echo "== sanitizer build and tests"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGX_SANITIZE=ON -DGX_BUILD_BENCH=OFF
cmake --build build-san -j"$jobs"
(cd build-san && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -j"$jobs" --output-on-failure --timeout 900)

echo "== the same battle in the release and the sanitizer build"
root="$PWD"
scratch="$(mktemp -d)"
for tree in build build-san; do
  mkdir -p "$scratch/$tree"
  (cd "$scratch/$tree" && GX_HEADLESS=1 "$root/$tree/run/gxrunner" "$root/tests/runner/battles/duel.gxb" \
     --frames 300 --every 25 --keys "$root/tests/runner/battles/duel.keys" | grep '^frame ' > "$scratch/$tree.out")
done
diff "$scratch/build.out" "$scratch/build-san.out" || { echo "the two builds fought different battles"; exit 1; }
rm -rf "$scratch"

echo "== the golden battles in a build with clang"
# The same battles, byte for byte, from another compiler: a result that
# depends on how the compiler orders or keeps the arithmetic shows here.
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGX_BUILD_BENCH=OFF
cmake --build build-clang -j"$jobs" --target golden_tests
(cd build-clang && ctest -j"$jobs" -L golden --output-on-failure --timeout 600)

echo "== fuzzing"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGX_FUZZ=ON -DGX_SANITIZE=ON -DGX_BUILD_BENCH=OFF -DGX_BUILD_TESTS=ON
cmake --build build-fuzz -j"$jobs" --target gx_fuzzers
shopt -s nullglob
for fuzzer in build-fuzz/tests/fuzz/*_fuzz; do
  name="$(basename "$fuzzer" _fuzz)"
  work="$PWD/build-fuzz/fuzz-work/$name"
  rm -rf "$work" && mkdir -p "$work"
  [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name/." "$work/"
  # Seeds from the data set of the release tree.
  if [ -f "tests/fuzz/seeds/$name.txt" ]; then
    while read -r seed; do cp "build/run/$seed" "$work/"; done < "tests/fuzz/seeds/$name.txt"
  fi
  echo "-- fuzzing $name for ${fuzz_seconds}s"
  "$fuzzer" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=0 "$work" \
    > "build-fuzz/fuzz-$name.log" 2>&1 || { tail -50 "build-fuzz/fuzz-$name.log"; echo "fuzzer $name failed"; exit 1; }
done
echo "all tests passed"
