#!/usr/bin/env bash
# Runs the browser test (tests/web/browser-test.mjs) against the built page in build/web/:
# installs puppeteer-core from the npm registry into build/web-test/ (once), then drives
# Debian's Chromium. Screenshots and the page's console go to build/web-test/artefacts/.
#
#   tools/web/browser-test.sh [PAGE_FOLDER]
set -euo pipefail
repository=$(cd "$(dirname "$0")/../.." && pwd)
page=$(cd "${1:-$repository/build/web}" && pwd)
work=$repository/build/web-test
bash "$repository/tools/web/install-puppeteer.sh" "$work"
cd "$work"
exec node browser-test.mjs "$repository" "$page" "$work/artefacts"
