# The packages the engine's libraries link, as the targets engine/CMakeLists.txt names. Read by
# the repository's build and by the Android build that starts in jni/CMakeLists.txt; there the
# packages are the ones built for the app's ABI, found through the prefixes Gradle passes. The
# browser build (platform/web/CMakeLists.txt) links the static archives that
# tools/web/build-deps.sh put in CIRRUS_WEB_PREFIX instead.
if(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
    return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(pugixml REQUIRED)
find_package(RapidJSON REQUIRED)
# The package only names its header folder; a target lets each library that reads JSON say so.
if(NOT TARGET RapidJSON::RapidJSON)
    add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
    target_include_directories(RapidJSON::RapidJSON INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
endif()
# OpenGL ES 2, which engine/render's GL backend draws with: Mesa's libGLESv2 (or the graphics
# driver's) on the desktop, the NDK's on Android.
if(ANDROID)
    find_library(CIRRUS_GLESV2_LIBRARY GLESv2 REQUIRED)
    add_library(GLES2::GLES2 INTERFACE IMPORTED GLOBAL)
    target_link_libraries(GLES2::GLES2 INTERFACE ${CIRRUS_GLESV2_LIBRARY})
else()
    pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
    add_library(GLES2::GLES2 INTERFACE IMPORTED GLOBAL)
    target_link_libraries(GLES2::GLES2 INTERFACE PkgConfig::GLESV2)
endif()
