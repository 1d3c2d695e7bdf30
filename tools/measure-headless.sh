#!/usr/bin/env bash
# How fast the game runs headless, measured from outside the program: the whole process of
# `cirrus --headless --battle L --frames 6000` (launch, start-up, 6,000 steps of 1/60 s, the
# summary line, exit), each run with a fresh data folder, as the median of several runs.
#  - level 1: the first level alone;
#  - campaign: the five levels, each in a process of its own; its time is the sum of the
#    five levels' medians.
# The multiple of real time is the simulated time (100 s a level) over the wall-clock time.
#
#   tools/measure-headless.sh [--binary PATH] [--runs N]
#
# Prints one line per figure:
#   headless=level1 frames=6000 median_ms=84.0 x_real_time=1190 runs=7
#   headless=campaign frames=30000 median_ms=520.0 x_real_time=961 runs=7
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$root/build/release/platform/desktop/cirrus
runs=7
frames=6000
while [ $# -gt 0 ]; do
    case $1 in
    --binary) binary=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: $0 [--binary PATH] [--runs N]" >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "error: no program at $binary (build the release preset)" >&2; exit 1; }

source "$root/tools/measure-window/common.sh"
measure_start measure-headless

# The median wall-clock milliseconds of one level's whole process.
level_median_ms() {
    local level=$1 times=$work/level$1.txt
    : >"$times"
    for _ in $(seq "$runs"); do
        rm -rf "$work/data"
        mkdir -p "$work/data"
        t0=$(date +%s%N)
        "$binary" --headless --battle "$level" --frames "$frames" --data-dir "$work/data" \
            >"$work/summary.txt" 2>"$work/run.err" || {
            echo "error: level $level did not run:" >&2
            cat "$work/run.err" >&2
            exit 1
        }
        t1=$(date +%s%N)
        # A run that stopped short of its steps would pass for a fast one.
        grep -q "^frames=$frames " "$work/summary.txt" || {
            echo "error: level $level stopped short: $(cat "$work/summary.txt")" >&2
            exit 1
        }
        awk -v ns=$((t1 - t0)) 'BEGIN { printf "%.1f\n", ns / 1e6 }' >>"$times"
    done
    median <"$times"
}

# One line: the figure, its steps, its milliseconds and its multiple of real time.
report() {
    awk -v name="$1" -v steps="$2" -v ms="$3" -v runs="$runs" 'BEGIN {
        printf "headless=%s frames=%d median_ms=%.1f x_real_time=%.0f runs=%d\n",
            name, steps, ms, steps / 60 * 1000 / ms, runs }'
}

total=0
for level in 1 2 3 4 5; do
    ms=$(level_median_ms "$level")
    [ "$level" = 1 ] && report level1 "$frames" "$ms"
    total=$(awk -v a="$total" -v b="$ms" 'BEGIN { print a + b }')
done
report campaign $((frames * 5)) "$total"
