# Copies the generated assets one fuzz target reads into that target's seed folder, so every
# target starts from the files the game really loads. Run with cmake -P:
#
#   -DASSETS=<generated asset folder>  -DOUT=<seed folder, emptied first>
#   -DPATTERNS=<glob>[,<glob>...]      relative to ASSETS, e.g. "*.plist,level/*.png"
#   -DCONTAINS=<regex>                 optional: only files with a line matching it
#   -DMAX_BYTES=<n>                    optional: leave out bigger files
#
# The seed files are named after their path in the asset folder (UI/Logo.plist becomes
# UI_Logo.plist), in one flat folder: the stand-in driver reads only the top of a folder.

foreach(required ASSETS OUT PATTERNS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "GatherSeeds.cmake needs -D${required}=...")
    endif()
endforeach()

string(REPLACE "," ";" globs "${PATTERNS}")
set(found)
foreach(glob IN LISTS globs)
    file(GLOB_RECURSE matches LIST_DIRECTORIES false RELATIVE ${ASSETS} ${ASSETS}/${glob})
    list(APPEND found ${matches})
endforeach()
list(REMOVE_DUPLICATES found)
list(SORT found)

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(copied 0)
foreach(relative IN LISTS found)
    set(source ${ASSETS}/${relative})
    if(DEFINED MAX_BYTES)
        file(SIZE ${source} bytes)
        if(bytes GREATER MAX_BYTES)
            continue()
        endif()
    endif()
    if(DEFINED CONTAINS AND NOT CONTAINS STREQUAL "")
        file(STRINGS ${source} hits REGEX "${CONTAINS}" LIMIT_COUNT 1)
        if(NOT hits)
            continue()
        endif()
    endif()
    string(REPLACE "/" "_" flat ${relative})
    file(COPY_FILE ${source} ${OUT}/${flat})
    math(EXPR copied "${copied} + 1")
endforeach()

if(copied EQUAL 0)
    message(FATAL_ERROR "No seed for ${OUT} in ${ASSETS} (${PATTERNS}): were the assets generated?")
endif()
