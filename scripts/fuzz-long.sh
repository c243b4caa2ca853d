#!/bin/sh
# Runs every fuzz target of a fuzz build for minutes each, from a working copy of its seed
# corpus (tests/fuzz/<target>/) with its dictionary (tests/fuzz/<target>.dict).
#   scripts/fuzz-long.sh [BUILD_DIR]     (default build-fuzz)
#   FUZZ_SECONDS=180    time per target
#   FUZZ_TARGETS="a b"  only these targets
# New inputs collect in BUILD_DIR/fuzz-corpus/<target>/, findings in BUILD_DIR/fuzz-findings/,
# each run's output in BUILD_DIR/fuzz-logs/<target>.log. Exits 1 when a target found a fault.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${FUZZ_SECONDS:-180}
# The fuzz targets are the tests labelled "fuzzer" (the fuzz build also runs other tests).
targets=${FUZZ_TARGETS:-$(ctest --test-dir "$build" -N -L '^fuzzer$' | sed -n 's/^ *Test *#[0-9]*: *//p')}
if [ -z "$targets" ]; then
    echo "fuzz-long: no fuzz target in $build (configure it with make build-fuzz)" >&2
    exit 1
fi

# Inputs long enough for the nesting and file sizes each target must see.
max_len() {
    case "$1" in
        fuzz_platform_settings) echo 262144 ;;
        app_fuzz_l10n_table) echo 131072 ;;
        fuzz_platform_clip) echo 65536 ;;
        vision_analyze_fuzz) echo 16384 ;;
        *) echo 4096 ;;
    esac
}

mkdir -p "$build/fuzz-corpus" "$build/fuzz-findings" "$build/fuzz-logs"
failed=""
for t in $targets; do
    bin=$(find "$build" -type f -perm -u+x -name "$t" | head -n 1)
    if [ -z "$bin" ]; then
        echo "== $t: no binary in $build" >&2
        failed="$failed $t"
        continue
    fi
    corpus="$build/fuzz-corpus/$t"
    mkdir -p "$corpus"
    [ -d "$root/tests/fuzz/$t" ] && cp -n "$root/tests/fuzz/$t"/* "$corpus"/ 2>/dev/null || true
    dict=""
    [ -f "$root/tests/fuzz/$t.dict" ] && dict="-dict=$root/tests/fuzz/$t.dict"
    echo "== $t: ${seconds}s, max_len $(max_len "$t"), $(ls "$corpus" | wc -l) inputs"
    if CUBEWISE_RESOURCES="$build/resources" "$bin" -max_total_time="$seconds" \
        -max_len="$(max_len "$t")" -rss_limit_mb=2048 -timeout=20 $dict \
        -artifact_prefix="$build/fuzz-findings/$t-" "$corpus" >"$build/fuzz-logs/$t.log" 2>&1; then
        tail -n 1 "$build/fuzz-logs/$t.log"
    else
        echo "   FAULT: see $build/fuzz-logs/$t.log" >&2
        failed="$failed $t"
    fi
done
if [ -n "$failed" ]; then
    echo "fuzz-long: faults in:$failed" >&2
    exit 1
fi
echo "fuzz-long: no finding"
