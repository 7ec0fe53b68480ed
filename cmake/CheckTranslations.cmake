# SPDX-FileCopyrightText: 2026 The Velmora authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when the English translation lacks a text of the sources (a text added, changed or
# removed since the .ts file was brought up to date) or holds an entry left unfinished.
#   cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -DLUPDATE=<lupdate> -P CheckTranslations.cmake
set(ts ${SOURCE_DIR}/translations/velmora_en.ts)
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY_FILE ${ts} ${WORK_DIR}/velmora_en.ts)
execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR}/src -DOUTPUT=${WORK_DIR}/core-texts.cpp
        -P ${SOURCE_DIR}/cmake/ListCoreTexts.cmake
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${LUPDATE} -silent -locations none -no-obsolete -extensions cpp,h
        -I ${SOURCE_DIR}/src ${SOURCE_DIR}/src/shell ${WORK_DIR}/core-texts.cpp
        -ts ${WORK_DIR}/velmora_en.ts
    COMMAND_ERROR_IS_FATAL ANY)
file(READ ${ts} committed)
file(READ ${WORK_DIR}/velmora_en.ts fresh)
if(NOT committed STREQUAL fresh)
    message(FATAL_ERROR "translations/velmora_en.ts does not match the texts of the sources: "
        "run `cmake --build build --target translations`, translate the new entries and "
        "compare with ${WORK_DIR}/velmora_en.ts")
endif()
string(FIND "${committed}" "type=\"unfinished\"" unfinished)
if(NOT unfinished EQUAL -1)
    message(FATAL_ERROR "translations/velmora_en.ts holds unfinished entries")
endif()
