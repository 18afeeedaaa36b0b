# qv_header_library(TARGET FOLDER LINK): a header-only library of the host
# (Debian's package) as an interface target. The cross build must not see
# the host's /usr/include as a whole, so the target's include folder holds
# only a link named LINK to FOLDER.
function(qv_header_library target folder link)
  set(include ${CMAKE_BINARY_DIR}/third-party-include/${target})
  file(MAKE_DIRECTORY ${include})
  if(NOT EXISTS ${include}/${link})
    file(CREATE_LINK ${folder} ${include}/${link} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${include})
endfunction()
