#!/usr/bin/env bash
# Sets up, builds and runs every test: logic, widgets (offscreen), and the real program
# under Xvfb against the engine simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default
