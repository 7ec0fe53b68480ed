# SPDX-FileCopyrightText: 2026 The Velmora authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into PREFIX and checks the installation: every file in its place, no data
# beside the programs, and an installed velmora-cli that reads the default symbol comments from
# the data folder, or from beside itself when a copy lies there.
#
#   cmake -DBUILD_DIR=... -DPREFIX=... -DGUI=ON|OFF -DEXAMPLES=... -P InstallTree.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(expected
    bin/velmora-cli
    share/velmora/PBitCh01.MEA
    share/man/man1/velmora.1.gz
    share/man/man1/velmora-cli.1.gz
    share/bash-completion/completions/velmora-cli
    share/doc/velmora/changelog.gz
    share/doc/velmora/copyright)
if(GUI)
    list(APPEND expected
        bin/velmora
        share/applications/velmora.desktop
        share/metainfo/org.velmora.Velmora.metainfo.xml
        share/mime/packages/velmora.xml)
endif()
foreach(path ${expected})
    if(NOT EXISTS ${PREFIX}/${path})
        message(SEND_ERROR "not installed: ${path}")
    endif()
endforeach()
file(GLOB in_bin RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
list(REMOVE_ITEM in_bin velmora velmora-cli)
if(in_bin)
    message(SEND_ERROR "bin/ holds more than the programs: ${in_bin}")
endif()

# A ladder without a comment file of its own, so that every comment comes from the default file.
set(work ${PREFIX}/work)
file(MAKE_DIRECTORY ${work})
file(COPY ${EXAMPLES}/spindle.plf DESTINATION ${work})

# The comment velmora-cli xref shows for X000.0 with the default file holding TEXT at the given
# place; an empty TEXT removes the file there.
function(comment_of_x0 installed beside out)
    foreach(place "share/velmora:${installed}" "bin:${beside}")
        string(REGEX MATCH "^[^:]*" folder "${place}")
        string(REGEX REPLACE "^[^:]*:" "" text "${place}")
        if(text STREQUAL "")
            file(REMOVE ${PREFIX}/${folder}/PBitCh01.MEA)
        else()
            file(WRITE ${PREFIX}/${folder}/PBitCh01.MEA "X0001 ${text}\r\nend\r\n")
        endif()
    endforeach()
    execute_process(COMMAND ${PREFIX}/bin/velmora-cli xref ${work}/spindle.plf
        OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "velmora-cli xref failed with ${status}")
    endif()
    string(REGEX MATCH "X000\\.0[^\n]*" line "${listing}")
    set(${out} "${line}" PARENT_SCOPE)
endfunction()

comment_of_x0("from-the-data-folder" "" line)
if(NOT line MATCHES "from-the-data-folder")
    message(SEND_ERROR "the installed program did not read share/velmora: '${line}'")
endif()
comment_of_x0("from-the-data-folder" "from-beside-the-program" line)
if(NOT line MATCHES "from-beside-the-program")
    message(SEND_ERROR "a file beside the program did not come first: '${line}'")
endif()
comment_of_x0("" "" line)
if(NOT line STREQUAL "X000.0")
    message(SEND_ERROR "without a default file X000.0 has a comment: '${line}'")
endif()

file(REMOVE_RECURSE ${PREFIX})
