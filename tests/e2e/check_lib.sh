#!/usr/bin/env bash
# The exit logic of lib.sh, on a real display: a test that passes exits 0 and one that fails
# exits non-zero, with and without E2E_KEEP; the scratch folder stays only with E2E_KEEP; and
# no process the test started outlives it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A test that starts the display and a program, notes what it made, then ends as told.
cat >"$scratch/probe.sh" <<'PROBE'
set -euo pipefail
source "$1/lib.sh"
e2e_start_display 320x240x24
e2e_start_app sleep 300
echo "$E2E_TMP ${E2E_PIDS[*]}" >"$2"
case $3 in
  pass) ;;
  fail) e2e_fail "planted failure" ;;
  error) false ;;
esac
PROBE

failed=0
check() {
  local keep=$1 outcome=$2 rc=0 tmp pids pid gone before=$failed
  rm -f "$scratch/made"
  if [ -n "$keep" ]; then
    E2E_KEEP=$keep bash "$scratch/probe.sh" "$here" "$scratch/made" "$outcome" >"$scratch/log" 2>&1 || rc=$?
  else
    env -u E2E_KEEP bash "$scratch/probe.sh" "$here" "$scratch/made" "$outcome" >"$scratch/log" 2>&1 || rc=$?
  fi
  local name="E2E_KEEP=${keep:-unset} $outcome"
  if [ ! -s "$scratch/made" ]; then
    echo "FAIL: $name: the test did not start: $(cat "$scratch/log")"
    failed=1
    return
  fi
  read -r tmp pids <"$scratch/made"
  if [ "$outcome" = pass ] && [ "$rc" -ne 0 ]; then
    echo "FAIL: $name: exit code $rc, want 0"; failed=1
  elif [ "$outcome" != pass ] && [ "$rc" -eq 0 ]; then
    echo "FAIL: $name: exit code 0, want non-zero"; failed=1
  fi
  if [ -n "$keep" ] && [ ! -d "$tmp" ]; then
    echo "FAIL: $name: scratch folder not kept"; failed=1
  elif [ -z "$keep" ] && [ -e "$tmp" ]; then
    echo "FAIL: $name: scratch folder left behind"; failed=1
  fi
  [ -n "$keep" ] && rm -rf "$tmp"
  for pid in $pids; do
    gone=
    for _ in $(seq 1 30); do
      case "$(ps -o stat= -p "$pid" 2>/dev/null)" in "" | Z*) gone=1; break ;; esac
      sleep 0.1
    done
    if [ -z "$gone" ]; then
      echo "FAIL: $name: process $pid still runs"; failed=1
      kill -9 "$pid" 2>/dev/null || true
    fi
  done
  [ "$failed" -ne "$before" ] || echo "ok: $name: exit code $rc"
}

for keep in "" 1; do
  for outcome in pass fail error; do
    check "$keep" "$outcome"
  done
done
exit $failed
