# Fails when a source under SOURCE_DIR includes a header by a path that climbs out of its own
# folder ("../editor/X.h"): such a path is found beside the including file and so would pass by
# the layers' include roots.
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(found "")
foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\\.\\./")
    foreach(line ${lines})
        string(APPEND found "${source}: ${line}\n")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "Includes that climb out of their folder:\n${found}")
endif()
