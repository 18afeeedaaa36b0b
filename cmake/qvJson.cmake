# nlohmann-json, header-only, from Debian's nlohmann-json3-dev. The cross
# build must not see the host's /usr/include as a whole, so it gets a folder
# of its own that holds only the library's headers.
set(QV_NLOHMANN_DIR /usr/include/nlohmann CACHE PATH "Folder of nlohmann/json.hpp")
if(NOT EXISTS ${QV_NLOHMANN_DIR}/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp not found in ${QV_NLOHMANN_DIR}: install nlohmann-json3-dev")
endif()
set(_qvJsonInclude ${CMAKE_BINARY_DIR}/third-party-include)
file(MAKE_DIRECTORY ${_qvJsonInclude})
if(NOT EXISTS ${_qvJsonInclude}/nlohmann)
  file(CREATE_LINK ${QV_NLOHMANN_DIR} ${_qvJsonInclude}/nlohmann SYMBOLIC)
endif()
add_library(qv_json INTERFACE)
target_include_directories(qv_json SYSTEM INTERFACE ${_qvJsonInclude})
