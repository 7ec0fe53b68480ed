# SPDX-FileCopyrightText: 2026 The Velmora authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a source under SOURCE_DIR has an #include whose quoted path matches PATTERN (a
# regular expression), except in the folder EXCEPT under SOURCE_DIR when one is given. REASON
# heads the list of offending lines.
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(found "")
foreach(source ${sources})
    if(EXCEPT AND source MATCHES "^${SOURCE_DIR}/${EXCEPT}/")
        continue()
    endif()
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${PATTERN}")
    foreach(line ${lines})
        string(APPEND found "${source}: ${line}\n")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "${REASON}:\n${found}")
endif()
