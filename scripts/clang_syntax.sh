#!/usr/bin/env bash
# Compiles the program's libraries (tarvo_core, tarvo_gui) with clang, syntax
# only, under the flags of a configured and built tree (default build/, whose
# generated headers it needs), so that code GCC takes and clang refuses (clang
# 14, Debian 12's) is found before scripts/fuzz.sh needs it:
#
#   scripts/clang_syntax.sh            # after ./test
#   scripts/clang_syntax.sh build-ci
#
# .ci/run runs it after the tests. Installs clang when missing; CLANG_JOBS sets
# the parallelism (default: every core). Prints the pass's time last.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
./scripts/deps.sh --clang
[ -f "$build/compile_commands.json" ] || { echo "No $build/compile_commands.json: configure and build first" >&2; exit 2; }
start=$(date +%s)
# A tree built in unity batches (.ci/run) lists its batches, sixteen sources
# each already: each is a unit of its own.
batch=16
grep -q '/Unity/unity_' "$build/compile_commands.json" && batch=1
cmake -DBUILD="$build" -DOUT="$build/clang-syntax/build.ninja" -DBATCH=$batch -P scripts/ClangSyntax.cmake
# Every unit is compiled every time (-k 0: all of them, whatever fails).
ninja -C "$build/clang-syntax" -j"${CLANG_JOBS:-$(nproc)}" -k 0 --quiet
echo "clang syntax pass: $(( $(date +%s) - start )) s"
