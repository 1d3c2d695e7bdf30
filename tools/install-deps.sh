#!/usr/bin/env bash
# Installs the Debian packages the game needs, asking for sudo when something is missing; does
# nothing when every package is already present.
#
#   tools/install-deps.sh [play|web|all] [--list|--simulate]
#
# `play` is what building and playing need: the compiler, the build tools and the libraries of
# the program (`cirrus`) and of its asset generator (`cirrus_assets`). `all` (the default) adds
# what the tests and the benchmarks need. `web` is what building the web page needs
# (tools/web/build.sh): emscripten, and the source packages it builds the SDL family from, for
# which a deb-src entry for Debian's own archive is added when apt has none. `--list` prints the packages that would be installed,
# one a line, and installs nothing; `--simulate` hands them to `apt-get -s` instead.
#
# A package manager that is busy elsewhere (another install, an automatic upgrade) is waited
# for, at most CIRRUS_DEPS_LOCK_WAIT seconds (600 unless set).
set -euo pipefail

# The program and its assets: engine/ and platform/desktop/ (SDL2, its mixer and fonts, ALSA,
# X11, OpenGL ES 2 for the GL backend, RapidJSON, pugixml, stb) and tools/assetgen/ (Cairo with FreeType, Ogg Vorbis, the font
# it draws with).
play_packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libasound2-dev libx11-dev libgles-dev
    rapidjson-dev libpugixml-dev libstb-dev
    libcairo2-dev libvorbis-dev fonts-dejavu-core
)
# The test suites (GoogleTest; the window tests' Xvfb and xdotool; the install checks'
# validators; Mesa's EGL and GLES runtime, which draw the GL backend's tests without a display
# on its software rasteriser), the desktop build of the Android library (a JDK's jni.h), the benchmarks
# (Google Benchmark, the PNG decoders compared, valgrind's instruction counts, peak memory).
develop_packages=(
    libgtest-dev libgmock-dev
    xvfb xdotool
    libegl-dev libegl-mesa0 libgles2 libgl1-mesa-dri
    desktop-file-utils appstream
    default-jdk-headless
    libbenchmark-dev libpng-dev libspng-dev valgrind time
)

# The web page (tools/web/build.sh, tools/web/build-deps.sh): Debian's emscripten and node,
# apt-get source's unpacker, the fonts shipped with the page, the header-only libraries copied
# into its prefix.
web_packages=(
    emscripten nodejs dpkg-dev cmake ninja-build fonts-dejavu-core rapidjson-dev libstb-dev
    python3
)
# The browser test: Debian's Chromium, driven through puppeteer-core from the npm registry. A
# node installed from elsewhere brings its own npm (and conflicts with Debian's).
browser_test_packages=(chromium)
command -v npm >/dev/null 2>&1 || browser_test_packages+=(npm)

set_name=all
mode=install
for argument in "$@"; do
    case "$argument" in
    play | web | all) set_name=$argument ;;
    --list) mode=list ;;
    --simulate) mode=simulate ;;
    *)
        echo "usage: $0 [play|web|all] [--list|--simulate]" >&2
        exit 2
        ;;
    esac
done

case "$set_name" in
play) packages=("${play_packages[@]}") ;;
web) packages=("${play_packages[@]}" "${web_packages[@]}") ;;
all) packages=("${play_packages[@]}" "${develop_packages[@]}" "${web_packages[@]}"
               "${browser_test_packages[@]}") ;;
esac

# The SDL family for the browser is built from Debian's source packages, which apt finds only
# through a deb-src entry.
source_entry=/etc/apt/sources.list.d/cirrus-web-src.sources
needs_source_entry=no
if [ "$set_name" != play ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list \
    /etc/apt/sources.list.d/; then
    needs_source_entry=yes
fi

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

if [ "$mode" = list ]; then
    [ ${#missing[@]} -eq 0 ] || printf '%s\n' "${missing[@]}"
    [ "$needs_source_entry" = no ] || echo "deb-src entry: $source_entry"
    exit 0
fi
[ ${#missing[@]} -eq 0 ] && [ "$needs_source_entry" = no ] && exit 0
if [ "$mode" = simulate ]; then
    [ ${#missing[@]} -eq 0 ] || apt-get -s install --no-install-recommends "${missing[@]}"
    exit 0
fi

[ ${#missing[@]} -eq 0 ] || echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

lock_wait=${CIRRUS_DEPS_LOCK_WAIT:-600}
deadline=$((SECONDS + lock_wait))
told_about_waiting=no
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

say_waiting() {
    if [ "$told_about_waiting" = no ]; then
        echo "Another package manager is busy: waiting for it to finish (at most ${lock_wait} s)"
        told_about_waiting=yes
    fi
}

# apt-get waits for dpkg's lock itself (DPkg::Lock::Timeout); the lock of the package lists,
# which an `apt-get update` elsewhere holds, it does not wait for, so that one is tried again.
apt_get() {
    while true; do
        local left=$((deadline - SECONDS))
        [ "$left" -gt 0 ] || left=1
        local status=0
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$errors" || status=$?
        if [ "$status" -eq 0 ]; then
            cat "$errors" >&2
            return 0
        fi
        if grep -q 'Could not get lock\|Unable to acquire\|Unable to lock' "$errors" &&
            [ "$SECONDS" -lt "$deadline" ]; then
            say_waiting
            sleep 5
            continue
        fi
        cat "$errors" >&2
        return "$status"
    done
}

if pgrep -x 'apt|apt-get|aptitude|dpkg|unattended-upgr' >/dev/null 2>&1; then
    say_waiting
fi
if [ "$needs_source_entry" = yes ]; then
    echo "Adding $source_entry (Debian's source packages, for the web page's libraries)"
    # The same archive and suites as the binary packages.
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' \
        "Suites: $(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")" \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${sudo[@]}" tee "$source_entry" >/dev/null
fi
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
[ ${#missing[@]} -eq 0 ] || apt_get install -y -qq --no-install-recommends "${missing[@]}"
