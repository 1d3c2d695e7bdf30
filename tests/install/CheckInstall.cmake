# Installs a build into a fresh prefix and plays the installed program headless from there.
#
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> [-DREMOVE=<path under the assets>]
#         -P CheckInstall.cmake
#
# Fails, saying what, when a file of the install tree is missing, the menu entry or the AppStream
# file does not validate, or the installed program does not run cleanly into the title screen and
# a battle on its installed assets. REMOVE deletes part of the installed assets (all of them when
# empty) before the runs, to show that the installed program does not fall back on the build tree.

foreach(required BUILD_DIR WORK_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "CheckInstall.cmake needs -D${required}=...")
    endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${err}")
endif()

set(expected
    bin/cirrus
    share/cirrus/assets/logo1.png
    share/cirrus/assets/sounds/UIMusic.ogg
    share/applications/cirrus.desktop
    share/metainfo/org.cirrusstrike.CirrusStrike.metainfo.xml
    share/icons/hicolor/64x64/apps/cirrus.png
    share/icons/hicolor/128x128/apps/cirrus.png
    share/icons/hicolor/256x256/apps/cirrus.png)
foreach(file IN LISTS expected)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()
# Every hand-written asset is installed beside the generated ones.
file(GLOB_RECURSE hand_written RELATIVE ${CMAKE_CURRENT_LIST_DIR}/../../assets
     ${CMAKE_CURRENT_LIST_DIR}/../../assets/*)
list(LENGTH hand_written count)
if(count EQUAL 0)
    message(FATAL_ERROR "no hand-written assets found under the source tree")
endif()
foreach(file IN LISTS hand_written)
    if(NOT EXISTS ${prefix}/share/cirrus/assets/${file})
        message(FATAL_ERROR "the install lacks the asset ${file}")
    endif()
endforeach()
if(EXISTS ${prefix}/share/cirrus/assets/.assetgen-stamp)
    message(FATAL_ERROR "the asset generator's stamp was installed")
endif()

# The icons are PNG pictures of their folder's size (width and height from the IHDR chunk).
foreach(size 64 128 256)
    set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/cirrus.png)
    file(READ ${icon} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR
       NOT height EQUAL size)
        message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG (${width} x ${height})")
    endif()
endforeach()

# Read whole: CMake would split the line's semicolons into a list.
file(READ ${prefix}/share/applications/cirrus.desktop entry)
string(FIND "${entry}" "\nCategories=Game;ArcadeGame;\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry is not in Game;ArcadeGame;:\n${entry}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
    message(FATAL_ERROR "desktop-file-validate or appstreamcli is missing (make deps installs "
                        "desktop-file-utils and appstream)")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/cirrus.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate refuses the menu entry:\n${out}${err}")
endif()
execute_process(
    COMMAND ${APPSTREAMCLI} validate --no-net
            ${prefix}/share/metainfo/org.cirrusstrike.CirrusStrike.metainfo.xml
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli refuses the AppStream file:\n${out}${err}")
endif()

if(DEFINED REMOVE)
    file(REMOVE_RECURSE ${prefix}/share/cirrus/assets/${REMOVE})
endif()

# The installed program, run from outside the build tree, plays into the title screen and
# through the start of a battle without missing a file.
function(play expectedScene)
    execute_process(
        COMMAND ${prefix}/bin/cirrus --headless --data-dir ${WORK_DIR}/data ${ARGN}
        WORKING_DIRECTORY ${WORK_DIR}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the installed cirrus ${ARGN} exited with ${rc}:\n${out}${err}")
    endif()
    # A clean run logs nothing: every missing file, atlas or sound is a log line.
    if(NOT err STREQUAL "")
        message(FATAL_ERROR "the installed cirrus ${ARGN} missed its assets:\n${err}")
    endif()
    if(NOT out MATCHES "scene=${expectedScene}")
        message(FATAL_ERROR "the installed cirrus ${ARGN} did not reach ${expectedScene}:\n${out}")
    endif()
endfunction()
play(CMainUILayer --frames 600)
play(CGameLayer --battle 1 --frames 600)
message(STATUS "the install in ${prefix} is complete and plays")
