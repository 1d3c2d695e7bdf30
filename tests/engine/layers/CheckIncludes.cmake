# cmake -DTREE_DIR=<the tree's folder> -DARROWS=<folder=used,used|...> [-DTREE=engine|Classes]
#       -P CheckIncludes.cmake
#
# Fails, listing each one, when a file of a folder of the tree (`engine/` unless TREE names
# another) includes a folder of the same tree that its arrow does not name, includes by a
# relative path (which would hide where it reaches), or lies outside every folder the arrows
# name (a new folder has to say where it stands). Includes of other trees are left alone.

cmake_minimum_required(VERSION 3.25)

if(NOT TREE_DIR OR NOT ARROWS)
    message(FATAL_ERROR "CheckIncludes: give TREE_DIR and ARROWS")
endif()

if(NOT TREE)
    set(TREE engine)
endif()
# The engine's arrows are its folders' links; the game's are the directions its folders may use.
if(TREE STREQUAL "engine")
    set(refusal "does not link")
else()
    set(refusal "may not use")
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
    set(placed_${folder} TRUE)

    file(GLOB_RECURSE files "${TREE_DIR}/${folder}/*.h" "${TREE_DIR}/${folder}/*.cpp")
    foreach(path IN LISTS files)
        math(EXPR checked "${checked} + 1")
        file(RELATIVE_PATH name "${TREE_DIR}" "${path}")
        file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            if(line MATCHES "include[ \t]*[\"<]\\.\\./")
                message("${TREE}/${name} includes by a relative path: ${line}")
                math(EXPR wrong "${wrong} + 1")
            elseif(line MATCHES "include[ \t]*[\"<]${TREE}/([A-Za-z0-9_]+)/")
                set(used "${CMAKE_MATCH_1}")
                if(NOT used STREQUAL folder AND NOT used IN_LIST uses)
                    message("${TREE}/${name} includes ${TREE}/${used}/, which ${TREE}/${folder} "
                            "${refusal}")
                    math(EXPR wrong "${wrong} + 1")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

file(GLOB_RECURSE all_files RELATIVE "${TREE_DIR}" "${TREE_DIR}/*.h" "${TREE_DIR}/*.cpp")
foreach(name IN LISTS all_files)
    string(REGEX MATCH "^[^/]+/" top "${name}")
    string(REPLACE "/" "" top "${top}")
    if(NOT top OR NOT DEFINED placed_${top})
        message("${TREE}/${name} is in no folder the arrows name")
        math(EXPR wrong "${wrong} + 1")
    endif()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "CheckIncludes: no file found under ${TREE_DIR}")
endif()
if(wrong GREATER 0)
    message(FATAL_ERROR "${wrong} include(s) go where the folders' arrows do not")
endif()
message("${checked} files keep to their folders' arrows")
