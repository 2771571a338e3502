#!/usr/bin/env bash
# Builds TARVO with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the whole test suite there, the window tests, the rule
# checks and the fuzz replays included:
#
#   scripts/sanitize.sh                 # everything
#   scripts/sanitize.sh -R '_gui$'      # the window test programs alone
#
# Arguments go to ctest; SANITIZE_TARGETS names the targets to build when not
# all of them (SANITIZE_TARGETS="test_adjust_gui test_shell_gui"
# scripts/sanitize.sh -R 'adjust_gui|shell_gui'). Undefined behaviour is not recovered from
# (-fno-sanitize-recover=undefined): its first report ends the test program, as
# a memory error does, and the test fails with the report in its output. Leaks
# are not reported: Qt's platform and font libraries keep caches to the end of
# the process. SANITIZE_JOBS sets the build's and the tests' parallelism
# (default: every core); the build is one of its own, apart from build/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
jobs="${SANITIZE_JOBS:-$(nproc)}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Unity batches make the clean build of its own much shorter, and -O1 with
# line tables only (what the sanitizers' reports need) compiles far faster than
# the usual -O2 -g; the benchmarks are not built. The tests are given four
# times their usual time.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DTARVO_WERROR=OFF -DTARVO_UNITY="${TARVO_UNITY:-ON}" -DTARVO_DEBUG_INFO=ON -DTARVO_BENCH=OFF \
  -DTARVO_TEST_TIMEOUT=3600 "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
targets=()
for t in ${SANITIZE_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build build-asan -j"$jobs" "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export GTEST_SHUFFLE="${GTEST_SHUFFLE:-1}"
export GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}"
echo "Test order: GTEST_SHUFFLE=$GTEST_SHUFFLE GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED"
cd build-asan
status=0
eatmydata ctest -j"$jobs" --output-on-failure "$@" || status=$?
# A report that did not fail its test (a helper process's, a message printed
# and recovered from) is still a finding.
if grep -rlE "runtime error:|ERROR: AddressSanitizer" Testing/Temporary/LastTest.log >/dev/null 2>&1; then
  echo "Sanitizer reports in build-asan/Testing/Temporary/LastTest.log:" >&2
  grep -nE "runtime error:|ERROR: AddressSanitizer" Testing/Temporary/LastTest.log | head -20 >&2
  status=1
fi
exit "$status"
