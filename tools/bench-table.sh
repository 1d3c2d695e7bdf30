#!/usr/bin/env bash
# `make bench`: runs every benchmark program of the release build, then measures the window
# (when Xvfb is there), and prints one table: figure, ours, baseline, ratio. Each program's own
# output stays in build/release/bench/output/<program>.txt.
#
#   tools/bench-table.sh [--no-window]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
out=$build/bench/output
window=yes
[ "${1:-}" = "--no-window" ] && window=no
mkdir -p "$out"
table=$out/table.tsv
: >"$table"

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
            aim = scene == "battle" ? 0.5 : 0.05
            print "window " scene " cores (aim)", value["cores"], aim, sprintf("%.2fx", value["cores"] / aim)
            print "window " scene " fps (aim)", value["fps"], 60, sprintf("%.2fx", value["fps"] / 60)
            print "window " scene " resident MB (aim)", value["rss_mb"], 80, sprintf("%.2fx", value["rss_mb"] / 80)
        }' "$out/window.txt" >>"$table"
fi

echo
echo "Benchmarks on $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC'); each figure beside its baseline from the same run"
awk -F'\t' '
    { rows[NR] = $0; if (length($1) > width) width = length($1) }
    END {
        printf "%-*s  %16s  %16s  %9s\n", width, "figure", "ours", "baseline", "ratio"
        for (i = 1; i <= NR; ++i) {
            split(rows[i], f, "\t")
            printf "%-*s  %16s  %16s  %9s\n", width, f[1], f[2], f[3], f[4]
        }
    }' "$table"
