#!/usr/bin/env bash
# Sets up, builds and opens Pallorin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target PallorinWindow pallorin-engine-sim
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "Pallorin is a desktop window and there is no display here (DISPLAY is not set)." >&2
    echo "Run it from a desktop session, or on a virtual display:" >&2
    echo "  xvfb-run -a build/app/PallorinWindow" >&2
    exit 1
fi
exec build/app/PallorinWindow "$@"
