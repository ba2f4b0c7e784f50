# Fails when a source of the program includes a header of a folder above its own. Run as
#   cmake -DROOT=<source folder> -P Layering.cmake
# A folder may include headers of its own folder and of lower layers; tools/, tests/, bench/
# and fuzz/ stand outside the layers and may include anything. docs/DEVELOPING.md's Layout lists
# the folders in this order.
# platform/'s rooms: display/ sits above language/ because the line said when no window opens is
# said from inside Qt's fatal message, where only display/ runs, in the player's language and
# the terminal's character set.
set(rank_platform/errors 0)
set(rank_platform/codepage 1)
set(rank_platform/fonts 1)
set(rank_platform/language 1)
set(rank_platform/display 2)
set(rank_platform/ini 2)
set(rank_platform/window 3)
set(rank_platform/com 4)
set(rank_chat 5)
set(rank_presets 5)
set(rank_connector 6)
set(rank_engine 7)
set(rank_app 8)
set(upward "")
foreach(folder platform/errors platform/codepage platform/fonts platform/language platform/display
        platform/ini platform/window platform/com chat presets connector engine app)
    file(GLOB sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${ROOT}/${source} lines REGEX "^#include \"")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^#include \"(.*)/[^/]*\".*" "\\1" included "${line}")
            if(included STREQUAL folder)
                continue()
            endif()
            if(NOT DEFINED rank_${included} OR NOT rank_${included} LESS rank_${folder})
                list(APPEND upward "${source}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
# platform/ itself holds only its rooms.
file(GLOB loose RELATIVE ${ROOT} ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
if(loose)
    list(JOIN loose "\n  " listed)
    message(FATAL_ERROR "Sources of platform/ in none of its rooms:\n  ${listed}")
endif()
if(upward)
    list(JOIN upward "\n  " listed)
    message(FATAL_ERROR "Includes that go up a layer:\n  ${listed}")
endif()
