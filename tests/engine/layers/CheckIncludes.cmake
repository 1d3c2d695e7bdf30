# cmake -DENGINE_DIR=<folder holding the engine folders> -DARROWS=<folder=used,used|...>
#       -P CheckIncludes.cmake
#
# Fails, listing each one, when a file of an engine folder includes an engine folder that the
# folder does not link, or includes by a relative path (which would hide where it reaches).

cmake_minimum_required(VERSION 3.25)

if(NOT ENGINE_DIR OR NOT ARROWS)
    message(FATAL_ERROR "CheckIncludes: give ENGINE_DIR and ARROWS")
endif()

string(REPLACE "|" ";" arrows "${ARROWS}")
set(wrong 0)
set(checked 0)
foreach(arrow IN LISTS arrows)
    string(FIND "${arrow}" "=" split)
    string(SUBSTRING "${arrow}" 0 ${split} folder)
    math(EXPR rest "${split} + 1")
    string(SUBSTRING "${arrow}" ${rest} -1 uses)
    string(REPLACE "," ";" uses "${uses}")

    file(GLOB_RECURSE files "${ENGINE_DIR}/${folder}/*.h" "${ENGINE_DIR}/${folder}/*.cpp")
    foreach(path IN LISTS files)
        math(EXPR checked "${checked} + 1")
        file(RELATIVE_PATH name "${ENGINE_DIR}" "${path}")
        file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            if(line MATCHES "include[ \t]*[\"<]\\.\\./")
                message("engine/${name} includes by a relative path: ${line}")
                math(EXPR wrong "${wrong} + 1")
            elseif(line MATCHES "include[ \t]*[\"<]engine/([A-Za-z0-9_]+)/")
                set(used "${CMAKE_MATCH_1}")
                if(NOT used STREQUAL folder AND NOT used IN_LIST uses)
                    message("engine/${name} includes engine/${used}/, which engine/${folder} "
                            "does not link")
                    math(EXPR wrong "${wrong} + 1")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "CheckIncludes: no file found under ${ENGINE_DIR}")
endif()
if(wrong GREATER 0)
    message(FATAL_ERROR "${wrong} include(s) go where the folder's links do not")
endif()
message("${checked} files keep to their folders' links")
