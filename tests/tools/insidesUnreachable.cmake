# The INI library's insides are out of a tool's reach by path (run with
# -DCOMPILER, -DINCLUDES, the include folders of qvini's libraries joined by
# "|", and -DWORK): with those folders a line that includes one of
# ini/internal/ does not compile, while one of qvini's own headers and the
# library's face do, so that the first fails for want of the path alone.
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags "")
foreach(folder ${folders})
  list(APPEND flags "-I${folder}")
endforeach()
file(MAKE_DIRECTORY ${WORK})
set(faults "")
foreach(case "tools/qvini/qviniExit.h|compiles" "ini/ini.h|compiles"
             "ini/internal/iniHeap.h|fails" "ini/internal/iniLimits.h|fails")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 header)
  list(GET fields 1 expected)
  file(WRITE ${WORK}/probe.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++17 -fsyntax-only ${flags} ${WORK}/probe.cpp
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE said)
  if(expected STREQUAL "compiles" AND NOT result EQUAL 0)
    list(APPEND faults "${header} does not compile with qvini's include folders: ${said}")
  elseif(expected STREQUAL "fails" AND result EQUAL 0)
    list(APPEND faults "${header} is within qvini's reach by path")
  endif()
endforeach()
if(faults)
  string(REPLACE ";" "\n" faults "${faults}")
  message(FATAL_ERROR "${faults}")
endif()
