#!/usr/bin/env bash
# `make bench`: runs every benchmark program of the release build, the whole program's
# instruction count (callgrind), peak memory, start-up and the headless levels from outside the
# process, then measures the window (when Xvfb is there) and the web page (when it is built and Chromium is there), and prints one table: figure, ours, baseline, ratio. Each program's own output
# stays in build/release/bench/output/<program>.txt. Where a figure has no baseline in the same
# run, the baseline column holds its aim (or its recorded figure, where the row says so).
#
#   tools/bench-table.sh [--no-window]
#
# MEASURE_WINDOW_DISPLAY=N puts every virtual X server on display :N.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
out=$build/bench/output
window=yes
[ "${1:-}" = "--no-window" ] && window=no
mkdir -p "$out"
table=$out/table.tsv
: >"$table"
# Other programs may share the machine: its load goes in the table's header, from before the
# first benchmark and after the last.
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

for program in "$build"/bench/bench_*; do
    [ -x "$program" ] || continue
    name=$(basename "$program")
    echo "bench: $name ..." >&2
    rows=$out/$name.rows
    : >"$rows"
    if ! CIRRUS_BENCH_TABLE=$rows "$program" >"$out/$name.txt" 2>"$out/$name.err"; then
        echo "bench: $name failed; see $out/$name.err" >&2
        exit 1
    fi
    sed "s|^|$name: |" "$rows" >>"$table"
done

cirrus=$build/platform/desktop/cirrus
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
row() { printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$(ratio "$2" "$3")" >>"$table"; }

# Peak memory of a headless campaign: the campaign benchmark alone in a process of its own.
if [ -x /usr/bin/time ]; then
    echo "bench: peak memory of a headless campaign ..." >&2
    /usr/bin/time -f '%M' -o "$out/campaign-peak.txt" "$build/bench/bench_headless_run" \
        --benchmark_filter='^Campaign_Lazy/' >"$out/campaign-peak.out" 2>&1
    grep -aq 'Campaign_Lazy/' "$out/campaign-peak.out" || {
        echo "bench: the campaign did not run; see $out/campaign-peak.out" >&2
        exit 1
    }
    row "headless campaign, peak resident MB (aim)" \
        "$(awk '{ printf "%.0f", $1 / 1024 }' "$out/campaign-peak.txt")" 80
else
    echo "bench: no /usr/bin/time (make deps); the campaign's peak memory is left out" >&2
fi

# The instruction count of a fixed headless battle repeats exactly, so a slower change shows
# as a larger count. The environment's variables, the working folder and the data folder's name
# count too (up to a few thousand instructions), so they are the same every time: nothing but
# PATH, from /, into one fixed folder. Against the counts recorded when the start-up was made
# lazy.
if command -v valgrind >/dev/null; then
    echo "bench: instruction counts (callgrind) ..." >&2
    instructions() {
        local data=$out/callgrind-data
        rm -rf "$data"
        mkdir -p "$data"
        (cd / && env -i PATH=/usr/bin:/bin valgrind --tool=callgrind \
            --callgrind-out-file="$data/callgrind.out" \
            "$cirrus" --headless --battle 1 --frames "$1" --data-dir "$data" 2>&1 >/dev/null) |
            sed -nE 's/^==[0-9]+== Collected : ([0-9]+)$/\1/p'
        rm -rf "$data"
    }
    battle=$(instructions 600)
    startup=$(instructions 1)
    [ -n "$battle" ] && [ -n "$startup" ] || { echo "bench: callgrind counted nothing" >&2; exit 1; }
    row "callgrind, headless battle 1, 600 steps (baseline: recorded 137811503)" "$battle" 137811503
    row "callgrind, its 599 steps after the first (baseline: recorded 77251424)" \
        $((battle - startup)) 77251424
else
    echo "bench: no valgrind (make deps); the instruction counts are left out" >&2
fi

# Start-up to the first drawn frame, headless and (with Xvfb) in a window.
echo "bench: start-up to the first drawn frame ..." >&2
startup_kinds=headless
startup_flags=(--no-window)
if [ "$window" = yes ] && command -v Xvfb >/dev/null; then
    startup_kinds="headless window"
    startup_flags=()
fi
"$root/tools/measure-startup.sh" --runs 9 "${startup_flags[@]}" >"$out/startup.txt" \
    2>"$out/startup.err" || {
    echo "bench: the start-up measurement failed; see $out/startup.err" >&2
    exit 1
}
for kind in $startup_kinds; do
    row "start-up to the first drawn frame, $kind, ms (aim)" \
        "$(sed -nE "s/^startup=$kind median_ms=([^ ]+).*/\1/p" "$out/startup.txt")" 300
done

# The headless rows from outside the process, beside the same figures measured inside it by
# bench_headless_run: the whole process, start-up and exit included, is what a run costs.
echo "bench: headless levels from outside the process ..." >&2
"$root/tools/measure-headless.sh" --runs 7 >"$out/headless.txt" 2>"$out/headless.err" || {
    echo "bench: the headless measurement failed; see $out/headless.err" >&2
    exit 1
}
# A counter of a benchmark as bench_headless_run named it ("Level_Lazy/iterations:5 ms").
inside() {
    awk -F'\t' -v benchmark="$1" -v counter="$2" '
        { split($1, name, " ") }
        (name[1] == benchmark || index(name[1], benchmark "/") == 1) && name[2] == counter { print $2 }
    ' "$out/bench_headless_run.rows"
}
outside() { sed -nE "s/^headless=$1 .* $2=([^ ]+).*/\1/p" "$out/headless.txt"; }
row "start-up headless, whole process, ms (baseline: StartUp_Lazy in the process)" \
    "$(sed -nE 's/^startup=headless median_ms=([^ ]+).*/\1/p' "$out/startup.txt")" \
    "$(inside StartUp_Lazy ms)"
for figure in "level1 Level_Lazy headless level 1, 6000 steps" \
    "campaign Campaign_Lazy headless campaign, 5 x 6000 steps"; do
    read -r kind benchmark label <<<"$figure"
    row "$label, whole process, ms (baseline: $benchmark in the process)" \
        "$(outside "$kind" median_ms)" "$(inside "$benchmark" ms)"
    row "$label, whole process, x real time (baseline: $benchmark in the process)" \
        "$(outside "$kind" x_real_time)" "$(inside "$benchmark" x_real_time)"
done
row "headless level 1, whole process, x real time (aim)" "$(outside level1 x_real_time)" 2000

# The window's own costs, against the aims a player's laptop without a GPU driver sets.
if [ "$window" = yes ] && command -v Xvfb >/dev/null; then
    echo "bench: the window, title and battle ..." >&2
    "$root/tools/measure-window.sh" --rounds 3 --seconds 10 >"$out/window.txt" 2>"$out/window.err" || {
        echo "bench: the window measurement failed; see $out/window.err" >&2
        exit 1
    }
    awk -v OFS='\t' '
        / median / {
            scene = $1; sub("scene=", "", scene)
            for (i = 1; i <= NF; ++i) { split($i, kv, "="); value[kv[1]] = kv[2] }
            aim = scene == "battle" ? 0.15 : 0.02
            print "window " scene " cores (aim)", value["cores"], aim, sprintf("%.2fx", value["cores"] / aim)
            # The title presents 25 pictures a second, as its animation asks; a battle 60.
            rate = scene == "battle" ? 60 : 25
            print "window " scene " fps (aim)", value["fps"], rate, sprintf("%.2fx", value["fps"] / rate)
            print "window " scene " resident MB (aim)", value["rss_mb"], 64, sprintf("%.2fx", value["rss_mb"] / 64)
            if (scene == "battle")
                print "window battle peak resident MB (aim)", value["hwm_mb"], 64, sprintf("%.2fx", value["hwm_mb"] / 64)
        }' "$out/window.txt" >>"$table"

    echo "bench: frame pacing, a minute of boss 3's heaviest moment on 2 cores ..." >&2
    "$root/tools/measure-pacing.sh" --seconds 60 >"$out/pacing.txt" 2>"$out/pacing.err" || {
        echo "bench: the frame pacing measurement failed; see $out/pacing.err" >&2
        exit 1
    }
    pacing() { sed -E "s/.* $1=([^ ]+).*/\1/" "$out/pacing.txt"; }
    # No late frame in the minute: the aim is zero, so the ratio column is left empty.
    printf '%s\t%s\t%s\t%s\n' "window peak fight, 2 cores: late frames % (aim: none)" \
        "$(pacing late_pct)" 0 - >>"$table"
    row "window peak fight, 2 cores: update + draw p99 ms (aim: half a frame)" \
        "$(pacing work_p99_ms)" 8
    row "window peak fight, 2 cores: fps (aim)" "$(pacing fps)" 60
    row "window peak fight: peak resident MB (aim)" "$(pacing hwm_mb)" 64
fi

# The same moment in the web page, in headless Chromium on the same two cores, beside the
# window's figures above.
if [ -f "$root/build/web/index.wasm" ] && command -v chromium >/dev/null; then
    echo "bench: the web page, boss 3's heaviest moment in headless Chromium ..." >&2
    "$root/tools/web/measure-browser.sh" --seconds 20 >"$out/browser.txt" 2>"$out/browser.err" || {
        echo "bench: the browser measurement failed; see $out/browser.err" >&2
        exit 1
    }
    # Only the figures' line: the page's tools may say more on the way (npm's "added N packages").
    browser() { sed -nE "s/^browser(.* | )$1=([^ ]+).*/\2/p" "$out/browser.txt"; }
    row "browser peak fight, 2 cores: fps (aim)" "$(browser fps)" 60
    row "browser peak fight, 2 cores: update + draw p50 ms (aim: 75 % of 16.7)" \
        "$(browser work_p50_ms)" 12.5
    row "browser peak fight, 2 cores: update + draw p99 ms (aim: 75 % of 16.7)" \
        "$(browser work_p99_ms)" 12.5
else
    echo "bench: no web page or no Chromium (make web, make deps); the browser is left out" >&2
fi

echo
echo "Benchmarks on $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC'); load (1, 5, 15 min) $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
echo "Each figure beside its baseline from the same run, or its aim"
awk -F'\t' '
    { rows[NR] = $0; if (length($1) > width) width = length($1) }
    END {
        printf "%-*s  %16s  %16s  %9s\n", width, "figure", "ours", "baseline", "ratio"
        for (i = 1; i <= NR; ++i) {
            split(rows[i], f, "\t")
            printf "%-*s  %16s  %16s  %9s\n", width, f[1], f[2], f[3], f[4]
        }
    }' "$table"
