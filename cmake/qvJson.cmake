# nlohmann-json, header-only, from Debian's nlohmann-json3-dev.
include(${CMAKE_CURRENT_LIST_DIR}/qvHeaderLibrary.cmake)
set(QV_NLOHMANN_DIR /usr/include/nlohmann CACHE PATH "Folder of nlohmann/json.hpp")
if(NOT EXISTS ${QV_NLOHMANN_DIR}/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp not found in ${QV_NLOHMANN_DIR}: install nlohmann-json3-dev")
endif()
qv_header_library(qv_json ${QV_NLOHMANN_DIR} nlohmann)
