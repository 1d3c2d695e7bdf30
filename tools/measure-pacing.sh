#!/usr/bin/env bash
# How evenly the window keeps its beat in the heaviest fight, with the game held to two cores:
# `cirrus --peak-fight` (boss 3's rings, wall and spiral with a full wave, the plane at power 2)
# in a fresh virtual X server (Xvfb, 1280 x 720), under `taskset -c CORES`, for a fixed time
# after a warm-up.
#
#   tools/measure-pacing.sh [--binary PATH] [--seconds N] [--cores LIST] [--display N]
#
# Prints one line:
#   pacing cores=13,14 seconds=60 presents=3600 fps=60.0 late=0 late_pct=0.00 work_p99_ms=5.1
#          work_p50_ms=3.2 work_max_ms=9.8 cpu_cores=0.41 hwm_mb=81 others_cores=3.2
# late        gaps between two presents longer than 25 ms (tools/measure-window/present-counter.c)
# late_pct    late as a share of the presents, in percent
# work_*      each drawn frame's update + draw time (present included), from the game's own
#             `--frame-times` file, over the measured stretch only
# cpu_cores   the game's CPU time over the stretch divided by its length
# hwm_mb      the most resident memory the game had (VmHWM)
# --display N (or MEASURE_WINDOW_DISPLAY=N) runs the X server on display :N; without it the
# first free number from :90 on is taken. The default cores are the machine's last two.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$root/build/release/platform/desktop/cirrus
seconds=60
warmup=8 # the craft flies in (4 s) and the moment is set up
last=$(($(nproc) - 1))
cores=$((last > 0 ? last - 1 : 0)),$last
display_number=${MEASURE_WINDOW_DISPLAY:-}
while [ $# -gt 0 ]; do
    case $1 in
    --binary) binary=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --display) display_number=${2#:}; shift 2 ;;
    *) echo "usage: $0 [--binary PATH] [--seconds N] [--cores LIST] [--display N]" >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "error: no program at $binary (build the release preset)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "error: Xvfb is not installed (make deps)" >&2; exit 1; }

source "$root/tools/measure-window/common.sh"
measure_start measure-pacing
mkdir -p "$work/data"
build_present_counter
display_number=$(free_display)
start_xvfb "$display_number"

counts=$work/presents.txt
DISPLAY=":$display_number" SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/present-counter.so" \
    PRESENT_COUNTER_FILE="$counts" \
    taskset -c "$cores" "$binary" --data-dir "$work/data" --peak-fight \
    --frame-times "$work/frames.txt" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
sleep "$warmup"
if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "error: the game stopped during the warm-up:" >&2
    cat "$work/game.err" >&2
    exit 1
fi
cpu0=$(cpu_ticks "$game_pid")
xcpu0=$(cpu_ticks "$xvfb_pid")
busy0=$(machine_busy_ticks)
kill -USR1 "$game_pid"
sleep "$seconds"
kill -USR1 "$game_pid"
cpu1=$(cpu_ticks "$game_pid")
xcpu1=$(cpu_ticks "$xvfb_pid")
busy1=$(machine_busy_ticks)
hwm=$(awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$game_pid/status")
sleep 0.2
# SDL turns SIGTERM into a quit: the game writes its frame times and ends.
kill -TERM "$game_pid"
wait "$game_pid" || true
game_pid=
[ -s "$work/frames.txt" ] || { echo "error: the game wrote no frame times:" >&2; cat "$work/game.err" >&2; exit 1; }

read -r p0 l0 s0 < <(sed -n 1p "$counts" | sed -E 's/[a-z]+=//g')
read -r p1 l1 s1 < <(sed -n 2p "$counts" | sed -E 's/[a-z]+=//g')
# The frames that ended inside the measured stretch, sorted by their work.
awk -v from="$s0" -v to="$s1" '$1 >= from && $1 <= to { print $2 }' "$work/frames.txt" |
    sort -g >"$work/work.txt"
awk -v cores="$cores" -v secs="$seconds" -v hz="$ticks" -v p0="$p0" -v p1="$p1" -v l0="$l0" \
    -v l1="$l1" -v s0="$s0" -v s1="$s1" -v c0="$cpu0" -v c1="$cpu1" -v x0="$xcpu0" -v x1="$xcpu1" \
    -v b0="$busy0" -v b1="$busy1" -v hwm="$hwm" '
    { work[NR] = $1 }
    function at(share) { i = int(share * NR + 0.999999); if (i < 1) i = 1; if (i > NR) i = NR; return work[i] }
    END {
        presents = p1 - p0
        late = l1 - l0
        cpu = (c1 - c0) / hz / secs
        others = (b1 - b0) / hz / secs - cpu - (x1 - x0) / hz / secs
        printf "pacing cores=%s seconds=%s presents=%d fps=%.1f late=%d late_pct=%.2f work_p99_ms=%.2f work_p50_ms=%.2f work_max_ms=%.2f frames_timed=%d cpu_cores=%.3f hwm_mb=%s others_cores=%.1f\n",
            cores, secs, presents, presents / (s1 - s0), late, presents ? 100 * late / presents : 0,
            at(0.99), at(0.5), work[NR], NR, cpu, hwm, others
    }' "$work/work.txt"
