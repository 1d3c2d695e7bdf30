#!/usr/bin/env bash
# The app's Java side (jni/java/) against the library, without an Android SDK:
#   1. javac compiles it against tests/jni/android-stubs/ (the few android.* classes it uses),
#      warnings as errors, with the Java 8 language and library the Android toolchain takes;
#   2. javac -h writes the C declarations of CirrusRenderer's native methods, and a C++
#      compiler reads them beside jni/EntryPoints.h: a native method whose Java signature
#      differs from the library's (a parameter more, another type) is a conflicting
#      declaration of the same C function and fails here, where on a device it would be an
#      UnsatisfiedLinkError at the first call.
# Usage: check-java-side.sh JAVAC CXX REPOSITORY JNI_INCLUDE_DIR...
set -euo pipefail
javac=$1
cxx=$2
repository=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t sources < <(find "$repository/jni/java" "$repository/tests/jni/android-stubs" \
    -name '*.java' | sort)
"$javac" --release 8 -Xlint:all,-options -Werror -d "$work/classes" -h "$work/headers" \
    "${sources[@]}"

header="$work/headers/org_cirrusstrike_game_CirrusRenderer.h"
test -f "$header" || { echo "javac wrote no header for CirrusRenderer" >&2; exit 1; }
includes=()
for folder in "$@"; do
    includes+=(-I "$folder")
done
printf '#include "%s"\n#include "jni/EntryPoints.h"\n' "$header" >"$work/both.cpp"
"$cxx" -std=c++20 -fsyntax-only -Werror -I "$repository" "${includes[@]}" "$work/both.cpp"

# Every native method of the Java side is one the library defines, and the other way round.
java_names=$(grep -o 'Java_org_cirrusstrike_game_CirrusRenderer_[A-Za-z0-9_]*' "$header" | sort -u)
library_names=$(grep -o 'Java_org_cirrusstrike_game_CirrusRenderer_[A-Za-z0-9_]*' \
    "$repository/jni/EntryPoints.h" | sort -u)
if [[ "$java_names" != "$library_names" ]]; then
    echo "the Java side's native methods and the library's entry points differ:" >&2
    diff <(echo "$java_names") <(echo "$library_names") >&2 || true
    exit 1
fi
echo "the Java side compiles and its native methods match the library's entry points"
