#!/usr/bin/env bash
# Runs the benchmark programs of build/bench one after another and prints one
# table: program, case, ratio, target, held or missed, and the program's wall
# time. The targets stand in bench/targets.tsv. Exit status 1 when a target is
# missed, a program fails or a ratio with a target is not printed.
#
#   scripts/bench.sh                   every program (builds them first)
#   scripts/bench.sh adjust dao_layer  only these (bench_ may be left off)
#   scripts/bench.sh --no-build ...    runs what build/bench holds
#
# Each program's whole output is kept in build/bench-logs/<program>.txt.
# Run it on a quiet machine: other work running beside it makes the ratios
# of wall time jump (those of CPU time, paired run by run, hold: see
# bench/README.md).
set -uo pipefail
cd "$(dirname "$0")/.."

build=1
programs=()
for a in "$@"; do
  case "$a" in
    --no-build) build=0 ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    bench_*) programs+=("$a") ;;
    *) programs+=("bench_$a") ;;
  esac
done
if [ ${#programs[@]} -eq 0 ]; then
  for f in bench/*.cpp; do programs+=("bench_$(basename "$f" .cpp)"); done
fi

if [ "$build" = 1 ]; then
  if [ ! -f build/CMakeCache.txt ]; then
    echo "build/ is not configured: run ./test once first" >&2
    exit 1
  fi
  cmake --build build -j"$(nproc)" --target "${programs[@]}" >/dev/null || {
    echo "building the benchmarks failed" >&2
    exit 1
  }
fi

targets=bench/targets.tsv
logs=build/bench-logs
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
# The route-file benchmarks share their generated files (the large one takes
# minutes to make) within one run of this command.
if [ -z "${TARVO_BENCH_KEEP:-}" ]; then
  keep=$(mktemp -d)
  trap 'rm -rf "$keep"' EXIT
  export TARVO_BENCH_KEEP="$keep"
fi

# The target rows of one program: "pattern<TAB>target" lines.
rows_of() { awk -F'\t' -v p="$1" '$0 !~ /^#/ && $1 == p { print $2 "\t" $3 }' "$targets"; }

table=()
bad=0
started=$(date +%s)
for prog in "${programs[@]}"; do
  exe="build/bench/$prog"
  log="$logs/$prog.txt"
  if [ ! -x "$exe" ]; then
    table+=("$prog|-|-|-|not built|-")
    bad=1
    continue
  fi
  echo "running $prog ..." >&2
  t0=$(date +%s.%N)
  "$exe" >"$log" 2>&1
  status=$?
  t1=$(date +%s.%N)
  wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f s", b - a }')
  mapfile -t rows < <(rows_of "$prog")
  declare -A used=()
  found=0
  while IFS=$'\t' read -r name ratio; do
    found=1
    target="" verdict="no target"
    for i in "${!rows[@]}"; do
      pattern=${rows[$i]%%$'\t'*}
      # shellcheck disable=SC2053  # the pattern is a glob on purpose
      if [[ "$name" == $pattern ]]; then
        used[$i]=1
        target=${rows[$i]#*$'\t'}
        break
      fi
    done
    if [ -z "$target" ]; then
      target="-"
    elif [ "$target" = "-" ]; then
      verdict="information"
    elif awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r <= t) }'; then
      verdict="held"
    else
      verdict="MISSED"
      bad=1
    fi
    table+=("$prog|$name|$ratio|$target|$verdict|$wall")
  # Colour codes the benchmark library writes (a line may start with one) go first.
  done < <(sed 's/\x1b\[[0-9;]*m//g' "$log" | sed -n 's/^ratio \(.*\) = \(-\{0,1\}[0-9][0-9.]*\)$/\1\t\2/p' |
           sed 's/  */ /g')
  for i in "${!rows[@]}"; do
    target=${rows[$i]#*$'\t'}
    if [ "$target" != "-" ] && [ -z "${used[$i]:-}" ]; then
      table+=("$prog|${rows[$i]%%$'\t'*}|-|$target|NOT PRINTED|$wall")
      bad=1
    fi
  done
  unset used
  if [ "$status" -ne 0 ]; then
    table+=("$prog|(exit status $status, see $log)|-|-|FAILED|$wall")
    bad=1
  elif [ "$found" = 0 ] && [ ${#rows[@]} -eq 0 ]; then
    table+=("$prog|(no ratio printed)|-|-|no target|$wall")
  fi
done
total=$(( $(date +%s) - started ))

{
  echo "program|case|ratio|target|verdict|wall"
  printf '%s\n' "${table[@]}"
} | awk -F'|' '
  { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } n = NR }
  END {
    for (r = 1; r <= n; ++r) {
      line = ""
      for (i = 1; i <= 6; ++i) {
        right = (i == 3 || i == 4 || i == 6)
        fmt = right ? "%" w[i] "s" : "%-" w[i] "s"
        line = line sprintf(fmt, cell[r, i]) (i < 6 ? "  " : "")
      }
      print line
    }
  }'
echo "all programs: $((total / 60)) min $((total % 60)) s"
if [ "$bad" -ne 0 ]; then
  echo "some targets missed or programs failed" >&2
  exit 1
fi
echo "every target held"
