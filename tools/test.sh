#!/usr/bin/env bash
# Sets up, builds and runs every test: logic, widgets (offscreen), and the real program
# under Xvfb against the engine simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default

# Every fuzz target briefly, so a regression in the inputs from outside shows; then the whole
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, whose summary ends the run.
bash tools/fuzz.sh 10
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
