#!/usr/bin/env bash
# Sets up, builds and opens Pallorin. The set-up installs only what building and running the
# program needs; the tests' tools come with tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh run
# A build made here leaves out the tests and benchmarks, which need the test set-up; a build
# the test command made keeps them, but not its warnings as errors: a newer compiler's new
# warning never stops the player's build.
options=(-DCMAKE_COMPILE_WARNING_AS_ERROR=OFF)
[[ -f build/CMakeCache.txt ]] || options+=(-DPALLORIN_BUILD_TESTS=OFF -DPALLORIN_BUILD_BENCH=OFF)
cmake --preset default "${options[@]}" >/dev/null
cmake --build --preset default --target PallorinWindow pallorin-engine-sim
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "Pallorin is a desktop window and there is no display here (DISPLAY is not set)." >&2
    echo "Run it from a desktop session, or on a virtual display (packages xvfb and xauth):" >&2
    echo "  xvfb-run -a build/app/PallorinWindow" >&2
    exit 1
fi
exec build/app/PallorinWindow "$@"
