# The smoke check of one benchmark, run by CTest as "bench_smoke_<name>":
#   cmake -DPROGRAM=<build>/bench/bench_<name> -P bench/SmokeCheck.cmake
# Runs the program with TARVO_BENCH_SMOKE=1 (each command and floor once, at
# its smallest size, with its checks of the rows; bench/BenchSupport.h) and
# passes when it ends with exit status 0 and its output reaches a line
# "ratio … = <number>". The ratio itself is not judged: scripts/bench.sh
# judges the targets on a quiet machine.
cmake_minimum_required(VERSION 3.25)
set(ENV{TARVO_BENCH_SMOKE} 1)
set(ENV{QT_QPA_PLATFORM} offscreen)
# Files kept for profiling belong to a full run, not to this check.
unset(ENV{TARVO_BENCH_KEEP})
unset(ENV{TARVO_BENCH_ONLY})
unset(ENV{TARVO_BENCH_RUNS})
unset(ENV{TARVO_BENCH_DUMP})
string(TIMESTAMP started "%s")
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${started}")
# Colour codes the benchmark library writes go first.
string(ASCII 27 escape)
string(REGEX REPLACE "${escape}\\[[0-9;]*m" "" plain "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${rc} after ${seconds} s:\n${out}\n${err}")
endif()
if(NOT plain MATCHES "(^|\n)ratio [^\n]* = -?[0-9][0-9.]*(\n|$)")
  message(FATAL_ERROR "${PROGRAM} printed no ratio line:\n${out}\n${err}")
endif()
string(REGEX MATCHALL "(^|\n)ratio [^\n]*" ratios "${plain}")
list(LENGTH ratios n)
message(STATUS "${PROGRAM}: ${n} ratio line(s) in ${seconds} s")
