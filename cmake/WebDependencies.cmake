# The engine's packages for the browser build, under the names the desktop's pkg-config gives
# them, from the prefix tools/web/build-deps.sh fills. Static SDL2_mixer and SDL2_ttf install
# no .pc files, and the prefix's own are not needed: every archive is named by its path, in
# the order the linker wants them (a library before those it uses).
set(CIRRUS_WEB_PREFIX "" CACHE PATH "The prefix tools/web/build-deps.sh built")
if(NOT IS_DIRECTORY "${CIRRUS_WEB_PREFIX}/lib")
    message(FATAL_ERROR "CIRRUS_WEB_PREFIX (${CIRRUS_WEB_PREFIX}) holds no libraries: "
                        "tools/web/build-deps.sh builds them and prints where")
endif()

function(cirrus_web_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ARCHIVES;INCLUDES;USES")
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    list(TRANSFORM arg_ARCHIVES PREPEND ${CIRRUS_WEB_PREFIX}/lib/lib)
    list(TRANSFORM arg_ARCHIVES APPEND .a)
    foreach(archive IN LISTS arg_ARCHIVES)
        if(NOT EXISTS ${archive})
            message(FATAL_ERROR "${archive} is missing: run tools/web/build-deps.sh again")
        endif()
    endforeach()
    list(TRANSFORM arg_INCLUDES PREPEND ${CIRRUS_WEB_PREFIX}/include/)
    target_include_directories(${name} SYSTEM INTERFACE ${CIRRUS_WEB_PREFIX}/include ${arg_INCLUDES})
    target_link_libraries(${name} INTERFACE ${arg_ARCHIVES} ${arg_USES})
endfunction()

cirrus_web_library(PkgConfig::SDL2 ARCHIVES SDL2 INCLUDES SDL2)
cirrus_web_library(PkgConfig::SDL2_MIXER ARCHIVES SDL2_mixer vorbisfile vorbis ogg
                   USES PkgConfig::SDL2)
cirrus_web_library(PkgConfig::SDL2_TTF ARCHIVES SDL2_ttf freetype USES PkgConfig::SDL2)
cirrus_web_library(PkgConfig::STB INCLUDES stb)
cirrus_web_library(pugixml::pugixml ARCHIVES pugixml)
cirrus_web_library(RapidJSON::RapidJSON)
# The browser's WebGL is OpenGL ES 2 to emscripten, which links it by itself.
add_library(GLES2::GLES2 INTERFACE IMPORTED GLOBAL)
