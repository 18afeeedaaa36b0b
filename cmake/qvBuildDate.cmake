# qv_build_date(SOURCE_DIR DATE_VAR TIME_VAR): the build stamp, in UTC, as
# year/month/day and hours:minutes:seconds. It comes from SOURCE_DATE_EPOCH
# when that is set, else from the committer date of the last commit of
# SOURCE_DIR, else it is the epoch itself: never the time of the build, so
# that one commit always gives the same binaries and configuring again
# changes nothing.
function(qv_build_date sourceDir dateVar timeVar)
  set(epoch 0)
  if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(epoch $ENV{SOURCE_DATE_EPOCH})
  else()
    find_package(Git QUIET)
    if(GIT_EXECUTABLE)
      # Only the source's own history counts, not that of a repository it
      # was unpacked into.
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${sourceDir} rev-parse --show-toplevel
                      OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
      get_filename_component(top "${top}" REALPATH)
      get_filename_component(source "${sourceDir}" REALPATH)
      if(result EQUAL 0 AND top STREQUAL source)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${sourceDir} log -1 --format=%ct
                        OUTPUT_VARIABLE commitEpoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
        if(result EQUAL 0 AND commitEpoch MATCHES "^[0-9]+$")
          set(epoch ${commitEpoch})
        endif()
      endif()
    endif()
  endif()
  # string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set, and only then
  # a time other than now.
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(hadSaved OFF)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(hadSaved ON)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP date "%Y/%m/%d" UTC)
  string(TIMESTAMP time "%H:%M:%S" UTC)
  if(hadSaved)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  set(${dateVar} ${date} PARENT_SCOPE)
  set(${timeVar} ${time} PARENT_SCOPE)
endfunction()

# Run as a script (cmake -DSOURCE_DIR=... -P qvBuildDate.cmake), it prints
# the stamp, for the tests.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  qv_build_date("${SOURCE_DIR}" date time)
  message("${date} ${time}")
endif()
