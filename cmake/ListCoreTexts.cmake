# SPDX-FileCopyrightText: 2026 The Velmora authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Lists the texts the core marks CORE_TEXT("...") for the translation tools, all in the context
# "velmora", the one the editor looks them up in; the core itself never includes Qt.
#   cmake -DSOURCE_DIR=<src> -DOUTPUT=<file.cpp> -P ListCoreTexts.cmake
set(layers platform model compiler document editor)
set(listing "// Made by ListCoreTexts.cmake from the core's sources; not compiled.\n")
foreach(layer ${layers})
    file(GLOB files ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
    list(SORT files)
    foreach(file ${files})
        file(READ ${file} content)
        string(REGEX MATCHALL "CORE_TEXT\\(\"([^\"\\\\]|\\\\.)*\"\\)" marks "${content}")
        foreach(mark ${marks})
            string(REGEX REPLACE "^CORE_TEXT\\((.*)\\)$" "\\1" literal "${mark}")
            string(APPEND listing "QT_TRANSLATE_NOOP(\"velmora\", ${literal});\n")
        endforeach()
    endforeach()
endforeach()
file(WRITE ${OUTPUT} "${listing}")
