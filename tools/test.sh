#!/usr/bin/env bash
# Sets up, builds and runs every test and check: logic, widgets (offscreen), the real program
# under Xvfb against the engine simulator, static analysis, the Debian package, fuzzing, the
# tests with threads under ThreadSanitizer, and the whole suite again under the sanitizers. Warnings are errors in these builds.
#
# Tests that serve or dial the engine port run in a network namespace of their own (see
# tests/support/PrivateNetwork.cpp), so an engine running on this machine never sees them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
cmake --preset ci >/dev/null
cmake --build --preset ci

if ! reason=$(build/tests/pallorin-private-net true 2>&1); then
    echo "== The tests on the engine port will be skipped: ${reason#*: }" >&2
fi
ctest --preset ci

echo "== Static analysis (clang-tidy, checks in .clang-tidy)"
run-clang-tidy-14 -p build -quiet -j"$(nproc)" \
    "^$PWD/(app|chat|connector|presets|platform|engine|tools|tests|bench)/" >build/clang-tidy.log 2>&1 ||
    {
        grep -v '^clang-tidy-14 ' build/clang-tidy.log
        echo "clang-tidy: findings above (build/clang-tidy.log)" >&2
        exit 1
    }
echo "clang-tidy: no findings"

echo "== The Debian package"
(cd build && cpack -G DEB >/dev/null)
lintian --fail-on error,warning build/pallorin_*.deb
echo "lintian: no errors or warnings"

# Every fuzz target briefly, so a regression in the inputs from outside shows; then the tests
# with threads (engine, widgets, load) under ThreadSanitizer; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, whose summary ends the run.
bash tools/fuzz.sh 10
echo "== ThreadSanitizer: the engine, widget and load tests"
cmake --preset tsan >/dev/null
cmake --build --preset tsan
ctest --preset tsan
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
