# CLI11, header-only, from Debian's libcli11-dev, for the command lines of
# the tools; like nlohmann-json, the cross build sees only its headers.
set(QV_CLI11_DIR /usr/include/CLI CACHE PATH "Folder of CLI/CLI.hpp")
if(NOT EXISTS ${QV_CLI11_DIR}/CLI.hpp)
  message(FATAL_ERROR "CLI/CLI.hpp not found in ${QV_CLI11_DIR}: install libcli11-dev")
endif()
set(_qvCli11Include ${CMAKE_BINARY_DIR}/third-party-include/cli11)
file(MAKE_DIRECTORY ${_qvCli11Include})
if(NOT EXISTS ${_qvCli11Include}/CLI)
  file(CREATE_LINK ${QV_CLI11_DIR} ${_qvCli11Include}/CLI SYMBOLIC)
endif()
add_library(qv_cli11 INTERFACE)
target_include_directories(qv_cli11 SYSTEM INTERFACE ${_qvCli11Include})
