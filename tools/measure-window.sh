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

work=$(mktemp -d /tmp/measure-window.XXXXXX)
xvfb_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -D_GNU_SOURCE -o "$work/present-counter.so" \
    "$root/tools/measure-window/present-counter.c" -ldl

ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    # After the command name: field 3 is the state, so utime and stime are the 12th and 13th.
    echo "$stat" | awk '{ print $12 + $13 }'
}

# Busy ticks of the whole machine (everything but idle and iowait).
machine_busy_ticks() {
    awk '/^cpu / { print $2 + $3 + $4 + $7 + $8 + $9 }' /proc/stat
}

free_display() {
    local n
    if [ -n "$display_number" ]; then
        if [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; then
            echo "error: display :$display_number is in use" >&2
            exit 1
        fi
        echo "$display_number"
        return
    fi
    for n in $(seq 90 190); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            echo "$n"
            return
        fi
    done
    echo "error: no free X display number" >&2
    exit 1
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

measure_round() {
    local which=$1 round=$2 warmup args=()
    case $which in
    title) warmup=12 ;;  # about 8 s of logo first
    battle) warmup=5; args=(--battle 1) ;;
    *) echo "error: unknown scene $which" >&2; exit 2 ;;
    esac
    local display
    display=$(free_display)
    Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.05
    done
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
    local cpu0 busy0 xcpu0 cpu1 busy1 xcpu1 rss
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
        -v rss="$rss" -v renderer="$renderer" -v summary="$summary" '
        NR == 1 { split($1, a, "="); p0 = a[2]; split($2, a, "="); l0 = a[2]; split($3, a, "="); t0 = a[2] }
        NR == 2 { split($1, a, "="); p1 = a[2]; split($2, a, "="); l1 = a[2]; split($3, a, "="); t1 = a[2] }
        END {
            cores = (c1 - c0) / hz / secs
            xcores = (x1 - x0) / hz / secs
            others = (b1 - b0) / hz / secs - cores - xcores
            printf "scene=%s round=%s cores=%.3f fps=%.1f late=%d rss_mb=%s xvfb_cores=%.3f others_cores=%.1f renderer=\"%s\" summary=\"%s\"\n",
                which, round, cores, (p1 - p0) / (t1 - t0), l1 - l0, rss, xcores, others, renderer, summary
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
         "rss_mb=$(field rss_mb) xvfb_cores=$(field xvfb_cores) others_cores=$(field others_cores)"
done
