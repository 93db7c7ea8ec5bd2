#!/usr/bin/env bash
# scripts/run-fuzzers on a toy target built as the fuzz build builds its targets: planted
# undefined behaviour fails the run with its report, its log and the input kept and named,
# even when the report did not end the process; a clean target passes with its executions and
# coverage; a fuzzer that is not there, or seeds that cannot be written, fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

mkdir -p "$scratch/corpus/toy"
printf 'UB!' >"$scratch/corpus/toy/planted"
printf 'abc' >"$scratch/corpus/toy/plain"

# toy BUILD PLANT_UB RECOVERY: a fuzz build folder holding bin/fuzz_toy.
toy() {
  mkdir -p "$1/bin"
  clang -g -O1 -fsanitize=fuzzer,address,undefined "$3" -DPLANT_UB="$2" "$root/tests/scripts/toy_fuzzer.c" \
    -o "$1/bin/fuzz_toy"
}
fuzz() {
  local rc=0
  FUZZ_CORPUS="$scratch/corpus" bash "$root/scripts/run-fuzzers" "$@" >"$scratch/out" 2>&1 || rc=$?
  echo "$rc"
}

# The fuzz build's own flags: the report ends the process.
toy "$scratch/fatal" 1 -fno-sanitize-recover=all
rc=$(fuzz "$scratch/fatal" 2)
[ "$rc" -ne 0 ] || fail "planted UB: the script passed"
grep -q 'runtime error: shift exponent' "$scratch/out" || fail "planted UB: the report is not printed"
grep -q "log kept in $scratch/fatal/fuzz-findings/fuzz_toy/fuzz.log" "$scratch/out" || fail "planted UB: the log is not named"
[ -s "$scratch/fatal/fuzz-findings/fuzz_toy/fuzz.log" ] || fail "planted UB: the log is gone"
kept=$(sed -n 's/.*input kept in //p' "$scratch/out" | head -n 1)
if [ -z "$kept" ] || [ ! -f "$kept" ]; then
  fail "planted UB: no input kept"
elif [ "$(head -c 2 "$kept")" != UB ]; then
  fail "planted UB: the kept input $kept is not the one that hit it"
fi

# A build whose reports let the process go on must fail all the same.
toy "$scratch/recover" 1 -fsanitize-recover=undefined
rc=$(fuzz "$scratch/recover" 2)
[ "$rc" -ne 0 ] || fail "recovered UB: the script passed"
grep -q 'runtime error: shift exponent' "$scratch/out" || fail "recovered UB: the report is not printed"

toy "$scratch/clean" 0 -fno-sanitize-recover=all
rc=$(fuzz "$scratch/clean" 2)
[ "$rc" -eq 0 ] || fail "clean target: the script failed: $(cat "$scratch/out")"
grep -qE '^== fuzz_toy: passed in 2s: [1-9][0-9]* executions, cov: [1-9][0-9]*,' "$scratch/out" ||
  fail "clean target: no executions and coverage: $(cat "$scratch/out")"

rc=$(fuzz "$scratch/clean" 2 fuzz_none)
[ "$rc" -ne 0 ] || fail "a missing fuzzer passed"

# Without the program's own seeds there is nothing worth fuzzing.
printf '#!/bin/sh\necho "cannot load the page" >&2\nexit 1\n' >"$scratch/clean/bin/fuzz-seeds"
chmod +x "$scratch/clean/bin/fuzz-seeds"
rc=$(fuzz "$scratch/clean" 2)
[ "$rc" -ne 0 ] || fail "the script passed without its seeds"
grep -q 'cannot load the page' "$scratch/out" || fail "the seed writer's message is not printed"

[ "$failed" -eq 0 ] && echo "run-fuzzers: findings fail and stay, clean runs report"
exit $failed
