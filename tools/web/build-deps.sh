#!/usr/bin/env bash
# Builds the libraries the browser build links, SDL2, SDL2_mixer (with libogg and libvorbis),
# SDL2_ttf (with FreeType) and pugixml, from Debian's own source packages with Debian's
# emscripten, as static archives in a prefix, and prints the prefix's path on stdout. The
# header-only libraries (RapidJSON, stb) are copied in from their Debian packages, so that the
# browser build never reads the host's /usr/include.
#
#   tools/web/build-deps.sh
#
# Emscripten's own ports would download their sources at link time; these are built once from
# `apt-get source` instead and kept under CIRRUS_WEB_CACHE (~/.cache/cirrus-web unless set), in
# a folder named after the versions of every source package, of emscripten and of this script:
# a cached prefix is used as it is, and a new version of any of them builds a new one. SDL's
# configure alone takes minutes (its checks run one by one), so the cache outlives build/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${CIRRUS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cirrus-web}
jobs=${JOBS:-$(nproc)}
# Debian's emscripten finds its node modules (acorn) only there.
export NODE_PATH=/usr/share/nodejs

source_packages=(libogg libvorbis freetype libsdl2 libsdl2-mixer libsdl2-ttf pugixml)
header_packages=(rapidjson-dev libstb-dev)

say() { echo "web deps: $*" >&2; }

# The newest version apt offers of a source package.
source_version() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -n 1
}

key_text=$(
    dpkg-query -W -f='${Package} ${Version}\n' emscripten "${header_packages[@]}"
    for package in "${source_packages[@]}"; do
        echo "$package $(source_version "$package")"
    done
    sha256sum "$here/build-deps.sh" | cut -d' ' -f1
)
if grep -q ' $' <<<"$key_text"; then
    say "apt knows no source package for: $(awk 'NF == 1 {print $1}' <<<"$key_text" | tr '\n' ' ')"
    say "(tools/web/install-deps.sh adds the deb-src entry and reads the lists)"
    exit 1
fi
key=$(sha256sum <<<"$key_text" | cut -c1-16)
prefix=$cache/prefix-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

say "building SDL2, SDL2_mixer and SDL2_ttf for the browser into $prefix (once; minutes)"
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
apt-get source -qq --only-source "${source_packages[@]}" >fetch.log 2>&1 || {
    cat fetch.log >&2
    exit 1
}

# The source folder apt unpacked for a package (<name>-<upstream version>).
unpacked() {
    find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1
}

# emcmake lets the host's .pc files in unless told to read only the prefix's.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export PKG_CONFIG_PATH=
common=(
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
)

build() {
    local name=$1 folder=$2
    shift 2
    say "$name"
    local started=$SECONDS
    if ! {
        emcmake cmake -S "$folder" -B "build-$name" "${common[@]}" "$@" &&
            cmake --build "build-$name" -j "$jobs" &&
            cmake --install "build-$name"
    } >"$name.log" 2>&1; then
        tail -n 40 "$name.log" >&2
        say "$name failed; the whole log is $work/$name.log"
        exit 1
    fi
    say "$name done in $((SECONDS - started)) s"
}

# CMake's type-size checks cannot run emcc's output; wasm32's sizes are given.
build ogg "$(unpacked libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
    -DINT16_SIZE=2 -DUINT16_SIZE=2 -DU_INT16_SIZE=2 -DINT32_SIZE=4 -DUINT32_SIZE=4 \
    -DU_INT32_SIZE=4 -DINT64_SIZE=8 -DSHORT_SIZE=2 -DINT_SIZE=4 -DLONG_SIZE=4 -DLONG_LONG_SIZE=8
build vorbis "$(unpacked libvorbis)" -DBUILD_TESTING=OFF
build freetype "$(unpacked freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2 "$(unpacked libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build sdl2_mixer "$(unpacked libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
build sdl2_ttf "$(unpacked libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
build pugixml "$(unpacked pugixml)" -DPUGIXML_BUILD_TESTS=OFF
cp -r /usr/include/rapidjson /usr/include/stb "$prefix/include/"

printf '%s\n' "$key_text" >"$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix"
