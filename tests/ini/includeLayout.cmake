# The INI library's face against its insides, read from the include lines
# of the tree (run with -DROOT): outside ini/, the tests and the benchmark a
# file includes no INI header but ini/ini.h; no header of the face
# (ini/include/ini/) includes one of ini/internal/, so that the insides
# build on the face and never the other way round.
file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/*.h ${ROOT}/*.cpp)
set(faults "")
foreach(source ${sources})
  if(source MATCHES "^(build|\\.cache|\\.git)/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} includes REGEX "^#include \"ini/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
    if(source MATCHES "^ini/include/" AND header MATCHES "^ini/internal/")
      list(APPEND faults "${source}: the face includes ${header}")
    elseif(NOT source MATCHES "^(ini|tests|bench)/" AND NOT header STREQUAL "ini/ini.h")
      list(APPEND faults "${source}: includes ${header}, not ini/ini.h")
    endif()
  endforeach()
endforeach()
if(faults)
  string(REPLACE ";" "\n" faults "${faults}")
  message(FATAL_ERROR "${faults}")
endif()
