#!/usr/bin/env bash
# Fresh machine to green tests: installs what is missing, builds the one CI build (optimised,
# tests and benchmarks, warnings as errors), runs every test beside a check that each source
# compiles on its own, and says how long each part took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_start=$SECONDS
scripts/build.sh ci
build_seconds=$((SECONDS - build_start))
export QT_QPA_PLATFORM=offscreen
# The unity build hides a source that leans on what a batch neighbour included; compiling each
# alone, syntax only, runs beside the tests, which leave most of the machine idle.
standalone_log=build/ci/check-standalone.log
scripts/check-standalone.py build/ci >"$standalone_log" 2>&1 &
standalone_pid=$!
test_start=$SECONDS
test_status=0
ctest --preset ci || test_status=$?
test_seconds=$((SECONDS - test_start))
standalone_status=0
wait "$standalone_pid" || standalone_status=$?
standalone_seconds=$((SECONDS - test_start))
cat "$standalone_log"
echo "Elapsed: build ${build_seconds} s, tests ${test_seconds} s, tests and standalone check ${standalone_seconds} s."
if ((test_status != 0)); then exit $test_status; fi
exit $standalone_status
