# qvini fix --backup stopped by a signal at each step of its write: strace
# sends the signal as the program enters each system call it makes from the
# making of its first work file on to the one after its last rename (as a
# trace of a whole run lists them).
# After each stop the folder holds the file, whole as it was or whole as
# fixed, perhaps its backup (as it was), and nothing else; after SIGKILL,
# which no program can catch, the next run of fix leaves nothing else
# either. Run with -DQVINI, -DSTRACE, -DFILE (a file with something to fix)
# and -DWORK (a folder of the test's own).
cmake_minimum_required(VERSION 3.25)
set(kSignals SIGTERM SIGINT SIGHUP SIGQUIT SIGPIPE SIGKILL)
get_filename_component(name ${FILE} NAME)
set(copy ${WORK}/files/${name})
set(backup ${copy}.orig)
file(SHA256 ${FILE} originalHash)

function(freshCopy)
  file(REMOVE_RECURSE ${WORK}/files)
  file(MAKE_DIRECTORY ${WORK}/files)
  file(COPY ${FILE} DESTINATION ${WORK}/files)
endfunction()

# What the folder holds: "whole" when it is the file as it was or as fixed
# and perhaps the backup as it was; else what it holds.
function(folderState result)
  file(GLOB names RELATIVE ${WORK}/files ${WORK}/files/* ${WORK}/files/.*)
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(state "${names}")
  if(names STREQUAL "${name}" OR names STREQUAL "${name};${name}.orig")
    file(SHA256 ${copy} hash)
    set(backupHash ${originalHash})
    if(EXISTS ${backup})
      file(SHA256 ${backup} backupHash)
    endif()
    if((hash STREQUAL originalHash OR hash STREQUAL fixedHash) AND backupHash STREQUAL originalHash)
      set(state whole)
    else()
      set(state "${names}, with other bytes")
    endif()
  endif()
  set(${result} "${state}" PARENT_SCOPE)
endfunction()

# The run without a stop: what it makes of the file, and its system calls.
freshCopy()
execute_process(COMMAND ${STRACE} -qq -o ${WORK}/trace ${QVINI} fix --backup ${copy}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
if(NOT status MATCHES "^[04]$")
  message(FATAL_ERROR "fix under strace: exit ${status}\n${err}")
endif()
file(SHA256 ${copy} fixedHash)
if(fixedHash STREQUAL originalHash)
  message(FATAL_ERROR "the run without a stop left the file as it was")
endif()

# Each call from the first work file on, as its name and how many calls of
# that name came before it and it.
file(STRINGS ${WORK}/trace calls)
set(steps "")
set(writing FALSE)
foreach(call IN LISTS calls)
  if(NOT call MATCHES "^([a-z0-9_]+)\\(")
    continue()
  endif()
  set(syscall ${CMAKE_MATCH_1})
  if(NOT DEFINED count_${syscall})
    set(count_${syscall} 0)
  endif()
  math(EXPR count_${syscall} "${count_${syscall}} + 1")
  if(call MATCHES "\\.qvini-")
    set(writing TRUE)
  endif()
  if(writing)
    list(APPEND steps "${syscall}:${count_${syscall}}")
    # Up to the call after the last rename: then no work file is left to lose.
    if(syscall STREQUAL "rename")
      list(LENGTH steps throughRename)
    endif()
  endif()
endforeach()
math(EXPR throughRename "${throughRename} + 1")
list(SUBLIST steps 0 ${throughRename} steps)
list(LENGTH steps stepCount)
if(stepCount LESS 10)
  message(FATAL_ERROR "the trace shows no write of a work file:\n${steps}")
endif()

foreach(step IN LISTS steps)
  string(REPLACE ":" ";" parts "${step}")
  list(GET parts 0 syscall)
  list(GET parts 1 when)
  foreach(signal IN LISTS kSignals)
    freshCopy()
    execute_process(
      COMMAND ${STRACE} -qq -o /dev/null -e trace=${syscall}
              -e inject=${syscall}:signal=${signal}:when=${when} ${QVINI} fix --backup ${copy}
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
    folderState(state)
    if(signal STREQUAL "SIGKILL" AND NOT state STREQUAL "whole")
      # What a kill leaves, the next run removes.
      execute_process(COMMAND ${QVINI} fix --backup ${copy} RESULT_VARIABLE again OUTPUT_QUIET
                      ERROR_VARIABLE err TIMEOUT 60)
      folderState(state)
      if(NOT state STREQUAL "whole")
        message(FATAL_ERROR "${signal} at ${syscall} #${when}, then a run (exit ${again}): the "
                            "folder holds ${state}\n${err}")
      endif()
    elseif(NOT state STREQUAL "whole")
      message(FATAL_ERROR "${signal} at ${syscall} #${when} (exit ${status}): the folder holds "
                          "${state}")
    endif()
  endforeach()
endforeach()
message(STATUS "${stepCount} steps of the write, each stopped by ${kSignals}: nothing left")
