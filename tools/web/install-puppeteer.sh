#!/usr/bin/env bash
# Puts the browser scripts of tests/web/ and puppeteer-core (from the npm registry, as
# tests/web/package.json pins it; once, again only when that file changes) into a work folder
# under build/, where node finds the package beside the scripts. Never a browser of its own:
# the scripts drive Debian's Chromium.
#
#   tools/web/install-puppeteer.sh WORK_FOLDER
set -euo pipefail
repository=$(cd "$(dirname "$0")/../.." && pwd)
work=$1
mkdir -p "$work"
cp "$repository"/tests/web/package.json "$repository"/tests/web/*.mjs "$work/"
if ! cmp -s "$work/package.json" "$work/node_modules/.installed-from" 2>/dev/null; then
    (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --ignore-scripts \
        --loglevel=error)
    cp "$work/package.json" "$work/node_modules/.installed-from"
fi
