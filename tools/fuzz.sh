#!/usr/bin/env bash
# Builds the fuzz targets (in the asan preset's tree, clang 22) and runs each one for a bounded
# time, side by side, starting from its seed corpus in fuzz/corpus/<target>, with the tokens of its input
# format from fuzz/dict/<target>.dict.
#
#   bash tools/fuzz.sh [seconds per target, default 60]
#
# Inputs a run finds go to build-asan/fuzz/corpus/<target>, never into the repository; copy a
# telling one into fuzz/corpus by hand. An input that breaks a target is saved as
# build-asan/fuzz/findings/<target>-crash-<hash> (replay it:
# build-asan/fuzz/fuzz_<target> FILE), its log is shown and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset asan >/dev/null
cmake --build --preset fuzz
out=build-asan/fuzz

# Symbolized stacks in a finding's report; leaks are findings too.
symbolizer=/usr/lib/llvm-22/bin/llvm-symbolizer
[[ -x "$symbolizer" ]] && export ASAN_SYMBOLIZER_PATH="$symbolizer"
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"

mkdir -p "$out"/findings "$out"/logs
# One target's run; its verdict line goes to its log's .result.
fuzz_target() { # TARGET SEEDS
    local target=$1 seeds=$2 corpus=$out/corpus/$1 log=$out/logs/$1.log options=()
    mkdir -p "$corpus"
    [[ -f fuzz/dict/$target.dict ]] && options+=(-dict=fuzz/dict/"$target".dict)
    # -max_len leaves room past a settings value's 2,047 bytes; -timeout flags an input that
    # hangs (each takes well under a millisecond) without cutting a slow machine short.
    if "$out"/fuzz_"$target" "$corpus" "$seeds" \
        -max_total_time="$seconds" -max_len=8192 -timeout=60 -print_final_stats=1 \
        -artifact_prefix="$out"/findings/"$target"- "${options[@]}" >"$log" 2>&1; then
        local runs files
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        files=$(find "$corpus" -type f | wc -l)
        echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, ${files} inputs kept, no findings" \
            >"$log.result"
    else
        echo "FAILED" >"$log.result"
    fi
}

# The targets run side by side, as many at a time as there are processors.
targets=()
for seeds in fuzz/corpus/*/; do
    target=$(basename "$seeds")
    targets+=("$target")
    rm -f "$out/logs/$target.log.result"
    while (($(jobs -rp | wc -l) >= $(nproc))); do
        wait -n || true
    done
    fuzz_target "$target" "$seeds" &
done
wait

failed=()
for target in "${targets[@]}"; do
    log=$out/logs/$target.log
    if [[ "$(cat "$log.result" 2>/dev/null)" == fuzz_* ]]; then
        cat "$log.result"
    else
        tail -n 60 "$log"
        echo "fuzz_$target: FAILED, see $log and $out/findings/" >&2
        failed+=("$target")
    fi
done
((${#failed[@]} == 0))
