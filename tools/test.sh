#!/usr/bin/env bash
# Sets up, builds and runs every test and check: logic, widgets (offscreen), the real program
# under Xvfb against the engine simulator, static analysis, the Debian package, fuzzing, the
# tests with threads under ThreadSanitizer, and the whole suite again under the sanitizers.
# Warnings are errors in these builds.
#
#   bash tools/test.sh          everything (CI runs this)
#   bash tools/test.sh --fast   while working: the ci build and the tests of levels 1 and 2
#                               (labels logic, widgets, engine), nothing else
#
# It ends with how long each phase took, also when one fails.
#
# Tests that serve or dial the engine port run in a network namespace of their own (see
# tests/support/PrivateNetwork.cpp), so an engine running on this machine never sees them.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
    "") fast=false ;;
    --fast) fast=true ;;
    *)
        echo "usage: bash tools/test.sh [--fast]" >&2
        exit 2
        ;;
esac

# Phase times: one line per phase in $phase_times, printed at the end by the exit trap.
# EPOCHREALTIME is written with the locale's decimal separator (a comma in de_DE); its digits,
# read in base 10 (a fraction may start with 0), are microseconds in any locale.
phase_times=$(mktemp)
now_us() { echo $((10#${EPOCHREALTIME//[!0-9]/})); }
run_start=$(now_us)
record_phase() { # NAME START [NOTE]
    local took=$(($(now_us) - $2))
    printf '  %-52s %5d.%d s%s\n' "$1" $((took / 1000000)) $((took % 1000000 / 100000)) \
        "${3:+  ($3)}" >>"$phase_times"
}
failure_note() { # STATUS
    (($1 == 0)) || echo "failed, status $1"
}
phase() { # NAME COMMAND...: runs COMMAND as one phase
    local name=$1 start status=0
    start=$(now_us)
    shift
    echo "== $name"
    "$@" || status=$?
    record_phase "$name" "$start" "$(failure_note "$status")"
    return "$status"
}

# Each ctest run writes a JUnit report into its build folder; the last line of the output
# counts the tests of them all.
junit_reports=()
ctest_phase() { # NAME PRESET BUILD-FOLDER [ctest arguments...]
    local name=$1 preset=$2 folder=$3
    shift 3
    junit_reports+=("$folder/junit.xml")
    rm -f "$folder/junit.xml"
    phase "$name" ctest --preset "$preset" --output-junit junit.xml "$@"
}
junit_count() { # ATTRIBUTE REPORT
    sed -n "s/^[[:space:]]*$1=\"\([0-9]*\)\".*/\1/p" "$2" | head -n 1
}
print_test_counts() {
    local tests=0 failures=0 skipped=0 report
    for report in "${junit_reports[@]}"; do
        [[ -f "$report" ]] || continue
        tests=$((tests + $(junit_count tests "$report")))
        failures=$((failures + $(junit_count failures "$report")))
        skipped=$((skipped + $(junit_count skipped "$report")))
    done
    ((tests == 0)) || echo "tests: $((tests - failures - skipped)) passed, $failures failed, $skipped skipped"
}

# The tools the tests run install in the background while the ci build runs (it needs none
# of them); an installation is never stopped halfway.
setup="" setup_log=""
finish_setup() {
    local status=0
    wait "$setup" || status=$?
    setup=""
    if ((status != 0)); then
        cat "$setup_log"
    else
        grep -m 1 '^Installing: ' "$setup_log" || true
    fi
    rm -f "$setup_log"
    return "$status"
}

background=""
finish() {
    local status=$?
    [[ -z "$setup" ]] || finish_setup || true
    if [[ -n "$background" ]]; then
        kill -TERM "$background" 2>/dev/null || true
        wait "$background" 2>/dev/null || true
    fi
    record_phase "all" "$run_start" "$(failure_note "$status")"
    echo "== Time by phase (wall clock)"
    cat "$phase_times"
    rm -f "$phase_times"
    print_test_counts
}
trap finish EXIT

build_tree() { # PRESET
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1"
}
# lintian 2.122 (Debian 13) fails the metainfo for appstream 1.0's warning that it names no
# homepage (the project has none); the install test validates the metainfo itself, allowing
# only that warning. Older lintian does not know the tag.
package() {
    local quiet=()
    if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
        quiet=(--suppress-tags appstream-metadata-validation-failed)
    fi
    (cd build && cpack -G DEB >/dev/null) &&
        lintian --fail-on error,warning "${quiet[@]}" build/pallorin_*.deb &&
        echo "lintian: no errors or warnings"
}

phase "Set-up: the ci build's packages (test-build)" bash tools/setup.sh test-build
setup_log=$(mktemp)
bash tools/setup.sh test >"$setup_log" 2>&1 &
setup=$!
phase "ci build (gcc)" build_tree ci
phase "Set-up: the test tools (setup.sh test, in parallel)" finish_setup

if ! reason=$(build/tests/pallorin-private-net true 2>&1); then
    echo "== The tests on the engine port will be skipped: ${reason#*: }" >&2
fi

if $fast; then
    ctest_phase "ci tests, levels 1 and 2" ci build -L '^(logic|widgets|engine)$'
    exit 0
fi

# Static analysis reads the ci build's compile commands and dependency lists. It runs in the
# background at the lowest priority, on the processor time the tests leave idle, in a session
# of its own so that a failing run can stop it with all its clang-tidy processes.
tidy_out=build/clang-tidy.out
(
    start=$(now_us)
    setsid nice -n 19 python3 tools/tidy.py -p build >"$tidy_out" 2>&1 &
    tidy=$!
    note=""
    trap 'kill -TERM -- -"$tidy" 2>/dev/null; note=stopped' TERM
    status=0
    wait "$tidy" || status=$?
    record_phase "clang-tidy (in the background from here)" "$start" \
        "${note:-$(failure_note "$status")}"
    exit "$status"
) &
background=$!

ctest_phase "ci tests" ci build

# Figures, not a test: a busy machine makes them wander, so they never fail the run.
phase "Start-up against a bare Qt window and one with the presets (21 runs each)" bash bench/startup.sh build 21 ||
    echo "The start-up benchmark could not run." >&2

phase "Debian package and lintian" package

# The tests with threads (engine, widgets, load) under ThreadSanitizer (gcc); then one clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer for the fuzz targets, which run
# briefly so that a regression in the inputs from outside shows, and for the whole suite,
# whose summary ends the tests.
phase "tsan build (gcc: the engine, widget and load tests)" build_tree tsan
ctest_phase "tsan tests" tsan build-tsan
phase "asan build (clang: the suite and the fuzz targets)" build_tree asan
phase "Fuzzing, 10 s per target" bash tools/fuzz.sh 10
ctest_phase "asan tests" asan build-asan

status=0
phase "The rest of clang-tidy" wait "$background" || status=$?
background=""
if ((status != 0)); then
    cat "$tidy_out"
    exit "$status"
fi
tail -n 1 "$tidy_out"
