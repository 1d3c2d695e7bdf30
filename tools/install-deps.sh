#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking the game need.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libasound2-dev
    rapidjson-dev libpugixml-dev libcairo2-dev libvorbis-dev libstb-dev
    libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libspng-dev
    fonts-dejavu-core
    default-jdk-headless
    xvfb xdotool valgrind time
    desktop-file-utils appstream
)

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
