#!/usr/bin/env bash
# The web page's frame rate and update + draw time in boss 3's heaviest moment, in Debian's
# headless Chromium (tests/web/measure-peak.mjs), served as `make web-serve` serves it. The
# browser runs on the same two cores as tools/measure-pacing.sh's window, so the two figures
# stand side by side in `make bench`'s table.
#
#   tools/web/measure-browser.sh [--seconds N] [--cores LIST]
#
# Prints the measurement's one line (browser fps=... work_p50_ms=... work_p99_ms=...).
set -euo pipefail
repository=$(cd "$(dirname "$0")/../.." && pwd)
seconds=20
last=$(($(nproc) - 1))
cores=$((last > 0 ? last - 1 : 0)),$last
while [ $# -gt 0 ]; do
    case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    *) echo "usage: $0 [--seconds N] [--cores LIST]" >&2; exit 2 ;;
    esac
done
page=$repository/build/web
[ -f "$page/index.wasm" ] || { echo "error: no page in $page (make web)" >&2; exit 1; }
work=$repository/build/web-test
bash "$repository/tools/web/install-puppeteer.sh" "$work"
server_output=$(mktemp)
python3 "$repository/tools/web/serve.py" "$page" --port 0 >"$server_output" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$server_output"' EXIT
for _ in $(seq 50); do
    [ -s "$server_output" ] && break
    sleep 0.1
done
address=$(head -n 1 "$server_output")
cd "$work"
taskset -c "$cores" node measure-peak.mjs "$address" "$seconds"
