#!/usr/bin/env bash
# Builds the game's web page into build/web/: index.html, index.js, index.wasm and index.data
# (the assets and the DejaVu fonts, preloaded). `make web` runs this.
#
#   tools/web/build.sh
#
# Installs what it needs first (tools/install-deps.sh web: Debian's emscripten, the source
# packages' entry), builds the SDL family for the browser once into a cache
# (tools/web/build-deps.sh), generates the assets with the native release tree's generator,
# then builds with emcmake into build/web-tree/ and copies the page's four files to build/web/.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-$(nproc)}
werror=${CIRRUS_WERROR:-$([ -n "${CI:-}" ] && echo ON || echo OFF)}
export NODE_PATH=/usr/share/nodejs

bash tools/install-deps.sh web
prefix=$(JOBS=$jobs bash tools/web/build-deps.sh)

# The pictures and sounds are drawn by the native generator, which only the host can run.
cmake --preset release -DCIRRUS_WERROR="$werror" >/dev/null
cmake --build --preset release -j "$jobs" --target cirrus_assets

tree=build/web-tree
page=build/web
emcmake cmake -S platform/web -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCIRRUS_WERROR="$werror" -DCIRRUS_WEB_PREFIX="$prefix" \
    -DCIRRUS_WEB_ASSETS="$PWD/build/release/assets" -DCIRRUS_WEB_PAGE="$PWD/$tree/page" >/dev/null
cmake --build "$tree" -j "$jobs"
rm -rf "$page"
mkdir -p "$page"
cp "$tree"/page/index.{html,js,wasm,data} "$page/"
echo "web: the page is in $page/ ($(du -sh "$page" | cut -f1)); make web-serve serves it"
