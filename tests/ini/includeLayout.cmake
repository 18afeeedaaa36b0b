# The INI library's face against its insides, read from the include lines
# of the tree (run with -DROOT): outside ini/, the tests and the benchmark a
# file includes no INI header but ini/ini.h; no header of the face
# (ini/include/ini/) includes one of ini/internal/, so that the insides
# build on the face and never the other way round.
# The tree's own folders only: the build trees and caches are large.
set(sources "")
foreach(folder platform ini source systemFile common host tools tests bench)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
set(faults "")
foreach(source ${sources})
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
