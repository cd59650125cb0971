#!/usr/bin/env bash
# Runs every test program of a build folder whole, all its cases in one process,
# one program after another; prints a line per program and fails if any fails.
set -uo pipefail
tests_folder=${1:-build/tests}
failed=0
for program in "$tests_folder"/test_*; do
  [[ -f $program && -x $program ]] || continue
  name=$(basename "$program")
  log=$(mktemp)
  start=$SECONDS
  timeout 300 "$program" --gtest_brief=1 >"$log" 2>&1
  status=$?
  summary=$(grep -E '^\[  PASSED  \]' "$log" | tail -1)
  if [[ $status -eq 0 ]]; then
    echo "$name: ${summary#\[  PASSED  \] } ($((SECONDS - start)) s)"
  else
    echo "$name: FAILED with status $status ($((SECONDS - start)) s)"
    grep -E '^\[  FAILED  \]|Failure|rror' "$log" | head -20 | sed 's/^/  /'
    failed=1
  fi
  rm -f "$log"
done
exit $failed
