#!/usr/bin/env bash
# What the game's window costs: the title screen and a battle, each played in a fresh virtual X
# server (Xvfb, 1280 x 720) for a fixed time, measured from outside the program.
#
#   tools/measure-window.sh [--binary PATH] [--scene title|battle|both] [--seconds N]
#                           [--rounds N] [--display N] [-- extra cirrus arguments]
#
# --display N (or MEASURE_WINDOW_DISPLAY=N) runs the X server on display :N; without it the
# first free number from :90 on is taken.
#
# For each round it prints one line, and after the rounds the medians:
#   scene=battle round=1 cores=0.41 fps=60.0 late=0 rss_mb=63 xvfb_cores=0.20 others_cores=2.9 ...
# cores       the program's own CPU time (utime + stime of /proc/PID/stat) over the window,
#             divided by its length: 1.00 is one core kept busy
# fps         frames presented per second (SDL_RenderPresent calls, counted by a preloaded
#             counter, tools/measure-window/present-counter.c), so any build can be measured
# late        gaps between two presents longer than 25 ms (a 60 Hz frame is 16.7 ms)
# rss_mb      resident memory at the end of the window
# hwm_mb      the most resident memory the program had at any time up to then (VmHWM)
# xvfb_cores  what the X server spent showing the frames (not part of `cores`)
# others_cores the rest of the machine's load during the window (other builds), in cores
# Environment variables (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION, ...) reach the game.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$root/build/release/platform/desktop/cirrus
scene=both
seconds=30
rounds=3
display_number=${MEASURE_WINDOW_DISPLAY:-}
extra=()
while [ $# -gt 0 ]; do
    case $1 in
    --binary) binary=$2; shift 2 ;;
    --scene) scene=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --display) display_number=${2#:}; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "usage: $0 [--binary PATH] [--scene title|battle|both] [--seconds N] [--rounds N] [--display N] [-- ARGS]" >&2
       exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "error: no program at $binary (build the release preset)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "error: Xvfb is not installed (make deps)" >&2; exit 1; }

source "$root/tools/measure-window/common.sh"
measure_start measure-window
build_present_counter

measure_round() {
    local which=$1 round=$2 warmup args=()
    case $which in
    title) warmup=12 ;;  # about 8 s of logo first
    battle) warmup=5; args=(--battle 1) ;;
    *) echo "error: unknown scene $which" >&2; exit 2 ;;
    esac
    local display
    display=$(free_display)
    start_xvfb "$display"
    local counts=$work/presents.txt
    rm -f "$counts"
    mkdir -p "$work/data"
    DISPLAY=":$display" SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/present-counter.so" \
        PRESENT_COUNTER_FILE="$counts" \
        "$binary" --data-dir "$work/data" "${args[@]}" "${extra[@]}" \
        >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    sleep "$warmup"
    if ! kill -0 "$game_pid" 2>/dev/null; then
        echo "error: the game stopped during the warm-up:" >&2
        cat "$work/game.err" >&2
        exit 1
    fi
    local cpu0 busy0 xcpu0 cpu1 busy1 xcpu1 rss hwm
    cpu0=$(cpu_ticks "$game_pid")
    xcpu0=$(cpu_ticks "$xvfb_pid")
    busy0=$(machine_busy_ticks)
    kill -USR1 "$game_pid"
    sleep "$seconds"
    cpu1=$(cpu_ticks "$game_pid")
    xcpu1=$(cpu_ticks "$xvfb_pid")
    busy1=$(machine_busy_ticks)
    kill -USR1 "$game_pid"
    rss=$(awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$game_pid/status")
    hwm=$(awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$game_pid/status")
    sleep 0.2
    # SDL turns SIGTERM into a quit: the game prints its summary line and ends.
    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=

    local renderer summary
    renderer=$(grep -m1 -E '^desktop: .*render' "$work/game.err" | sed 's/^desktop: //' || true)
    summary=$(tail -n1 "$work/game.out" || true)
    awk -v which="$which" -v round="$round" -v secs="$seconds" -v hz="$ticks" \
        -v c0="$cpu0" -v c1="$cpu1" -v x0="$xcpu0" -v x1="$xcpu1" -v b0="$busy0" -v b1="$busy1" \
        -v rss="$rss" -v hwm="$hwm" -v renderer="$renderer" -v summary="$summary" '
        NR == 1 { split($1, a, "="); p0 = a[2]; split($2, a, "="); l0 = a[2]; split($3, a, "="); t0 = a[2] }
        NR == 2 { split($1, a, "="); p1 = a[2]; split($2, a, "="); l1 = a[2]; split($3, a, "="); t1 = a[2] }
        END {
            cores = (c1 - c0) / hz / secs
            xcores = (x1 - x0) / hz / secs
            others = (b1 - b0) / hz / secs - cores - xcores
            printf "scene=%s round=%s cores=%.3f fps=%.1f late=%d rss_mb=%s hwm_mb=%s xvfb_cores=%.3f others_cores=%.1f renderer=\"%s\" summary=\"%s\"\n",
                which, round, cores, (p1 - p0) / (t1 - t0), l1 - l0, rss, hwm, xcores, others, renderer, summary
        }' "$counts"
}

scenes=()
case $scene in
both) scenes=(title battle) ;;
title | battle) scenes=("$scene") ;;
*) echo "error: --scene is title, battle or both" >&2; exit 2 ;;
esac

for which in "${scenes[@]}"; do
    : >"$work/rounds.txt"
    for round in $(seq "$rounds"); do
        measure_round "$which" "$round" | tee -a "$work/rounds.txt"
    done
    field() { sed -E "s/.* $1=([^ ]+).*/\\1/" "$work/rounds.txt" | median; }
    echo "scene=$which median cores=$(field cores) fps=$(field fps) late=$(field late)" \
         "rss_mb=$(field rss_mb) hwm_mb=$(field hwm_mb) xvfb_cores=$(field xvfb_cores) others_cores=$(field others_cores)"
done
