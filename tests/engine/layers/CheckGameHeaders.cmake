# cmake -DROOT=<a repository's root> -P CheckGameHeaders.cmake
#
# Fails, listing each one, when a file of the hosts (platform/, jni/) includes a game header
# other than the two the game offers them: Classes/app/AppDelegate.h, which every host hands to
# the engine, and Classes/app/PlayerView.h, what a player sees, which only the autopilot reads.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "CheckGameHeaders: give ROOT")
endif()

set(wrong 0)
file(GLOB_RECURSE files "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp" "${ROOT}/jni/*.h"
     "${ROOT}/jni/*.cpp")
foreach(path IN LISTS files)
    file(RELATIVE_PATH name "${ROOT}" "${path}")
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"Classes/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
        if(header STREQUAL "Classes/app/AppDelegate.h")
            continue()
        endif()
        if(header STREQUAL "Classes/app/PlayerView.h" AND name MATCHES "^platform/autopilot/")
            continue()
        endif()
        message("${name} includes ${header}: the hosts see the game only through "
                "Classes/app/AppDelegate.h (and the autopilot through Classes/app/PlayerView.h)")
        math(EXPR wrong "${wrong} + 1")
    endforeach()
endforeach()
if(wrong GREATER 0)
    message(FATAL_ERROR "CheckGameHeaders: ${wrong} game header(s) included by the hosts")
endif()
