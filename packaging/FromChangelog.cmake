# SPDX-FileCopyrightText: 2026 The Velmora authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Reads CHANGELOG.md and writes what is made from it: the package's changelog in Debian's format
# (DEBIAN_OUT, uncompressed), the <release> elements of the software-centre entry (RELEASES_OUT)
# and the date of the newest release (DATE_OUT, optional). Fails unless the newest entry is
# VERSION, the project's version.
#
#   cmake -DCHANGELOG=... -DVERSION=... -DPACKAGE=... -DMAINTAINER=... -DDEBIAN_OUT=...
#         -DRELEASES_OUT=... [-DDATE_OUT=...] -P FromChangelog.cmake
#
# An entry is "## VERSION (YYYY-MM-DD)" followed by items "- text", continued on indented lines.
cmake_minimum_required(VERSION 3.22)

file(STRINGS ${CHANGELOG} lines ENCODING UTF-8)
set(versions "")
set(current "")
set(item "")

# Ends the item being read, if any, adding it to the entry's items.
macro(end_item)
    if(NOT item STREQUAL "")
        string(REPLACE "`" "" item "${item}")
        # A list would split at semicolons: they travel as a mark until written.
        string(REPLACE ";" "@SEMICOLON@" item "${item}")
        list(APPEND items_${current} "${item}")
        set(item "")
    endif()
endmacro()

foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
        end_item()
        set(current ${CMAKE_MATCH_1})
        list(APPEND versions ${current})
        set(date_${current} ${CMAKE_MATCH_2})
        set(items_${current} "")
    elseif(line MATCHES "^## ")
        message(FATAL_ERROR "${CHANGELOG}: an entry must be '## VERSION (YYYY-MM-DD)': ${line}")
    elseif(current STREQUAL "")
        # The title and the words before the first entry.
    elseif(line MATCHES "^- (.*)$")
        end_item()
        set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ +([^ ].*)$" AND NOT item STREQUAL "")
        string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[ ]*$")
        end_item()
    else()
        message(FATAL_ERROR "${CHANGELOG}: not an item of entry ${current}: ${line}")
    endif()
endforeach()
end_item()

list(LENGTH versions count)
if(count EQUAL 0)
    message(FATAL_ERROR "${CHANGELOG} has no entry")
endif()
list(GET versions 0 newest)
if(NOT newest STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG}: the newest entry is ${newest}, the project is ${VERSION}")
endif()

# Words of text laid out in lines of at most 76 characters after the prefix of the first line
# and the indent of the others.
function(wrap text first indent out)
    string(REPLACE " " ";" words "${text}")
    set(result "")
    set(line "${first}")
    set(empty TRUE)
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(empty)
            string(APPEND line "${word}")
            set(empty FALSE)
        elseif(length GREATER 76)
            string(APPEND result "${line}\n")
            set(line "${indent}${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    set(${out} "${result}${line}\n" PARENT_SCOPE)
endfunction()

set(debian "")
set(releases "")
foreach(version IN LISTS versions)
    execute_process(COMMAND date -u -R -d "${date_${version}} 00:00:00 UTC"
        OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND debian "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    string(APPEND releases "    <release version=\"${version}\" date=\"${date_${version}}\">\n"
        "      <description>\n        <ul>\n")
    foreach(text IN LISTS items_${version})
        wrap("${text}" "  * " "    " wrapped)
        string(APPEND debian "${wrapped}")
        string(REPLACE "&" "&amp;" text "${text}")
        string(REPLACE "<" "&lt;" text "${text}")
        string(REPLACE ">" "&gt;" text "${text}")
        string(APPEND releases "          <li>${text}</li>\n")
    endforeach()
    string(APPEND debian "\n -- ${MAINTAINER}  ${stamp}\n\n")
    string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
endforeach()
string(REGEX REPLACE "\n\n$" "\n" debian "${debian}")
string(REPLACE "@SEMICOLON@" ";" debian "${debian}")
string(REPLACE "@SEMICOLON@" ";" releases "${releases}")

file(WRITE ${DEBIAN_OUT} "${debian}")
if(DATE_OUT)
    file(WRITE ${DATE_OUT} "${date_${newest}}")
endif()
file(WRITE ${RELEASES_OUT} "${releases}")
