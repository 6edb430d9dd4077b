#!/usr/bin/env bash
# Fresh machine to green tests: installs what is missing, builds the one CI build (optimised,
# tests and benchmarks, warnings as errors), runs every test, and says how long each half took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_start=$SECONDS
scripts/build.sh ci
build_seconds=$((SECONDS - build_start))
export QT_QPA_PLATFORM=offscreen
test_start=$SECONDS
test_status=0
ctest --preset ci || test_status=$?
test_seconds=$((SECONDS - test_start))
echo "Elapsed: build ${build_seconds} s, tests ${test_seconds} s."
exit $test_status
