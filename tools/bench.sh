#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks; they only report figures (see bench/README.md).
#   bash tools/bench.sh [START-UP RUNS]   (default 30 runs of each program)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
build=build-bench

bash tools/setup.sh test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target chat_bench send_latency_bench idle_cost_bench startup_bench \
    pallorin-floor pallorin-floor-presets pallorin-startup pallorin-engine-sim pallorin-private-net

# Benchmarks that serve the engine port run in a network namespace of their own, or not at
# all (exit 77: no namespace could be made), so an engine on this machine is never reached.
private_net() {
    "$build/tests/pallorin-private-net" "$@" || (($? == 77))
}

# Each part reports on its own; a failed part does not hide the others' figures.
status=0
echo "== Chat command and the connector's translation, 2,047-byte line"
"$build/bench/chat_bench" || status=1

echo "== Send latency (offscreen window, engine simulator on 127.0.0.1:34522)"
private_net "$build/bench/send_latency_bench" 1000 || status=1

echo "== Idle cost after one line, 60 s per engine (offscreen window, simulator process on 127.0.0.1:34522)"
private_net "$build/bench/idle_cost_bench" 60 || status=1

echo "== Start-up and memory against the floor (Xvfb), English and Japanese"
bash bench/startup.sh "$build" "$runs" || status=1
exit "$status"
