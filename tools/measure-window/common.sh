# What the window measurements share (sourced by tools/measure-window.sh, measure-pacing.sh and
# measure-startup.sh): a scratch folder that goes away with the script, the game and its X
# server stopped on the way out, the preloaded present counter, a display of our own, and the
# processor-time readings.
#
# The caller sets `root` (the source tree) and, when it takes --display, `display_number`.

xvfb_pid=
game_pid=

# A scratch folder /tmp/NAME.XXXXXX in `work`, removed (with the game and the X server stopped)
# when the script ends.
measure_start() {
    work=$(mktemp -d "/tmp/$1.XXXXXX")
    trap measure_cleanup EXIT
}

measure_cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}

# $work/present-counter.so: counts SDL's presents of any build of the game.
build_present_counter() {
    cc -O2 -shared -fPIC -D_GNU_SOURCE -o "$work/present-counter.so" \
        "$root/tools/measure-window/present-counter.c" -ldl
}

# The display asked for (refused when it is taken), or the first free one from :90 on.
free_display() {
    local n
    if [ -n "${display_number:-}" ]; then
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

# Starts Xvfb (1280 x 720) on display $1 and waits until it takes connections; `xvfb_pid`.
start_xvfb() {
    Xvfb ":$1" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$1" ] && break
        sleep 0.05
    done
}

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

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
