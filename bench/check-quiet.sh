#!/usr/bin/env bash
# Every benchmark, run briefly on the offscreen platform as `make bench` runs it, prints its
# results and nothing else: standard error holds the benchmark library's account of the
# machine and no more.
#   bench/check-quiet.sh BIN-FOLDER
set -euo pipefail
bin=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The library's context: the date, the program, the processor and its caches, the load, and
# its warnings about how it was built or how the machine is set up.
context='^([0-9]{4}-[0-9]{2}-[0-9]{2}T|Running |Run on \(|CPU Caches:|  L[0-9] |Load Average: |\*\*\*WARNING\*\*\* )'
found=0 failed=0
for bench in "$bin"/bench_*; do
  [ -x "$bench" ] || continue
  found=$((found + 1))
  name=$(basename "$bench")
  case "$name" in
    bench_startup) args=(2) ;; # pairs of runs, not the benchmark library's flags
    *) args=(--benchmark_min_time=0.001 --benchmark_repetitions=1) ;;
  esac
  status=0
  QT_QPA_PLATFORM=offscreen "$bench" "${args[@]}" >"$scratch/out" 2>"$scratch/err" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $name ended with status $status: $(head -c 2000 "$scratch/err")" >&2
    failed=1
    continue
  fi
  stray=$(grep -vE "$context" "$scratch/err" || true)
  if [ -n "$stray" ]; then
    echo "FAIL: $name printed on standard error ($(wc -l <<<"$stray") lines):" >&2
    sort <<<"$stray" | uniq -c | sort -rn | head -n 5 >&2
    failed=1
  fi
  [ -s "$scratch/out" ] || { echo "FAIL: $name printed no results" >&2; failed=1; }
done
[ "$found" -gt 0 ] || { echo "FAIL: no bench_* programs in $bin" >&2; exit 1; }
[ "$failed" -eq 0 ] || exit 1
echo "bench quiet: ok ($found programs)"
