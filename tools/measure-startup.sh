#!/usr/bin/env bash
# How long the game takes from launch to its first drawn frame, measured from outside the
# program, as the median of several launches:
#  - headless: the whole process of `cirrus --headless --frames 1` (launch, one drawn step, exit);
#  - window: from launch to the first frame presented (SDL_RenderPresent, seen by the preloaded
#    counter of tools/measure-window) in a fresh virtual X server (Xvfb, 1280 x 720).
#
#   tools/measure-startup.sh [--binary PATH] [--runs N] [--display N] [--no-window]
#
# Prints one line per kind:
#   startup=headless median_ms=38.1 runs=9
#   startup=window median_ms=212.0 runs=9
# --display N (or MEASURE_WINDOW_DISPLAY=N) runs the X server on display :N; without it the
# first free number from :90 on is taken.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$root/build/release/platform/desktop/cirrus
runs=9
window=yes
display_number=${MEASURE_WINDOW_DISPLAY:-}
while [ $# -gt 0 ]; do
    case $1 in
    --binary) binary=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --display) display_number=${2#:}; shift 2 ;;
    --no-window) window=no; shift ;;
    *) echo "usage: $0 [--binary PATH] [--runs N] [--display N] [--no-window]" >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "error: no program at $binary (build the release preset)" >&2; exit 1; }

source "$root/tools/measure-window/common.sh"
measure_start measure-startup
mkdir -p "$work/data"

# Headless: the whole process.
: >"$work/headless.txt"
for _ in $(seq "$runs"); do
    t0=$(date +%s%N)
    "$binary" --headless --frames 1 --data-dir "$work/data" >/dev/null 2>"$work/headless.err"
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000)) | awk '{ printf "%.1f\n", $1 / 1000 }' >>"$work/headless.txt"
done
echo "startup=headless median_ms=$(median <"$work/headless.txt") runs=$runs"
[ "$window" = yes ] || exit 0

command -v Xvfb >/dev/null || { echo "error: Xvfb is not installed (make deps)" >&2; exit 1; }
build_present_counter
display_number=$(free_display)
start_xvfb "$display_number"

# Window: launch to the first present; each launch starts afresh (the X server stays).
: >"$work/window.txt"
for _ in $(seq "$runs"); do
    first=$work/first.txt
    rm -f "$first"
    t0=$(date +%s%N)
    DISPLAY=":$display_number" SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/present-counter.so" \
        PRESENT_COUNTER_FIRST="$first" "$binary" --data-dir "$work/data" \
        >/dev/null 2>"$work/window.err" &
    game_pid=$!
    for _ in $(seq 1000); do
        [ -s "$first" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.01
    done
    kill -TERM "$game_pid" 2>/dev/null || true
    wait "$game_pid" || true
    game_pid=
    if [ ! -s "$first" ]; then
        echo "error: the game drew no frame in the window:" >&2
        cat "$work/window.err" >&2
        exit 1
    fi
    awk -v t0="$t0" '{ printf "%.1f\n", ($1 - t0) / 1e6 }' "$first" >>"$work/window.txt"
done
echo "startup=window median_ms=$(median <"$work/window.txt") runs=$runs"
