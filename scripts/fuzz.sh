#!/usr/bin/env bash
# Fuzzes one entry of fuzz/ with libFuzzer for a given time:
#
#   scripts/fuzz.sh bill_text          # 300 seconds
#   scripts/fuzz.sh bill_text 3600
#
# Installs clang and its fuzzing and sanitizer runtimes when missing, builds the
# whole tree once with clang (build-clang/, so that the tree keeps compiling
# with clang), builds the entry's harness with -fsanitize=fuzzer,address,undefined
# over an instrumented build of the code (build-fuzz/) and fuzzes it, starting
# from the entry's seed corpus. A crash, a sanitizer report, a leak or a timeout
# stops the run and leaves its input in fuzz/<entry>/crashers/, where the
# replay test fuzz_<entry> of every ordinary build runs it from then on.
# FUZZ_JOBS sets the build's parallelism (default: every core). An entry's
# fuzz/<entry>/libfuzzer.options adds libFuzzer flags of its own (jet_stage:
# longer inputs and the staging helper's memory bound), and FUZZ_SEEDS names
# further folders of seeds, read and never written:
#
#   FUZZ_SEEDS=../shared/fixtures/jet scripts/fuzz.sh jet_stage 600
set -euo pipefail
cd "$(dirname "$0")/.."
entry="${1:?usage: scripts/fuzz.sh <entry> [seconds]}"
seconds="${2:-300}"
if [ ! -f "fuzz/$entry/Harness.cpp" ]; then
  echo "No fuzzed entry fuzz/$entry (entries: $(ls fuzz | grep -v '\.' | tr '\n' ' '))" >&2
  exit 2
fi
./scripts/deps.sh --fuzz
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
jobs="${FUZZ_JOBS:-$(nproc)}"

echo "== the whole tree with clang (build-clang/)"
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-clang -j"$jobs"

echo "== the harness of $entry with libFuzzer and the sanitizers (build-fuzz/)"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_FUZZ=ON \
  -DTARVO_BENCH=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz -j"$jobs" --target "fuzz_${entry}_libfuzzer"

echo "== fuzzing $entry for $seconds s"
# New inputs go into a scratch corpus; the checked-in seeds stay as they are.
work="build-fuzz/corpus-$entry"
mkdir -p "$work" "fuzz/$entry/crashers"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
status=0
options=()
[ -f "fuzz/$entry/libfuzzer.options" ] && read -r -a options < "fuzz/$entry/libfuzzer.options"
seeds=()
for folder in ${FUZZ_SEEDS:-}; do
  [ -d "$folder" ] && seeds+=("$folder")
done
# The entry's own flags come after the defaults, which they override.
"build-fuzz/fuzz/fuzz_${entry}_libfuzzer" "$work" "fuzz/$entry/corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout=30 \
  -rss_limit_mb=4096 -max_len=8192 "${options[@]}" -artifact_prefix="fuzz/$entry/crashers/" -print_final_stats=1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "A failing input is in fuzz/$entry/crashers/: mend the fault, keep the file; the replay test fuzz_$entry runs it." >&2
fi
exit "$status"
