# qvini with its 1st, 2nd, ... heap request refused, counted over the INI
# library's requests and the tool's own: every run must end in exit FAILED
# (1 unless given; diff's is 2) with an error text ("out of memory", or
# "cannot be opened" where the refused request was the open's own), or, where the refusal was absorbed or came after the
# last request, in the status and output of a run without one. Never an abort,
# never another exit code. The sweep ends once kPastTheEnd runs in a row have
# given that full output: the program says nothing of how many requests it
# made. Run with -DRUNNER (the emulator, or empty), -DQVINI, -DBEFORE (the
# command and its options, |-separated), -DFILE and -DAFTER (operands after
# FILE, |-separated, may be empty), and -DFAILED when it is not 1.
# With -DWHOLE=ON the output is one document (a SARIF log): after a failure
# it must be whole (JSON that parses) or absent.
# With -DWORK (a folder of the test's own), the command writes its file (fix):
# each run gets a fresh copy of FILE there, and after each the folder must
# hold what a run without a refusal leaves (the fixed file, its backup) or,
# after a failure, the file as it was and nothing beside it.
if(NOT DEFINED FAILED)
  set(FAILED 1)
endif()
set(kPastTheEnd 20)
set(kMostRequests 20000)
string(REPLACE "|" ";" before "${BEFORE}")
string(REPLACE "|" ";" after "${AFTER}")
set(operand ${FILE})
if(DEFINED WORK)
  get_filename_component(fileName ${FILE} NAME)
  set(operand ${WORK}/${fileName})
  file(SHA256 ${FILE} originalHash)
endif()

# A fresh copy of the file before a run.
function(freshCopy)
  if(DEFINED WORK)
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK})
    file(COPY ${FILE} DESTINATION ${WORK})
  endif()
endfunction()

# What the folder holds after a run: each name and its bytes' hash.
function(folderState result)
  set(state "")
  if(DEFINED WORK)
    file(GLOB names RELATIVE ${WORK} ${WORK}/* ${WORK}/.*)
    list(REMOVE_DUPLICATES names)
    list(SORT names)
    foreach(name IN LISTS names)
      file(SHA256 ${WORK}/${name} hash)
      list(APPEND state "${name}=${hash}")
    endforeach()
  endif()
  set(${result} "${state}" PARENT_SCOPE)
endfunction()

freshCopy()
execute_process(COMMAND ${RUNNER} ${QVINI} ${before} ${operand} ${after}
                RESULT_VARIABLE expectedStatus OUTPUT_VARIABLE expectedOut ERROR_QUIET TIMEOUT 60)
folderState(expectedState)
set(untouchedState "")
if(DEFINED WORK)
  set(untouchedState "${fileName}=${originalHash}")
  if(expectedState STREQUAL untouchedState)
    message(FATAL_ERROR "${BEFORE}: the run without a refusal left the file as it was")
  endif()
endif()
# A search of the file that finds no memory leaves dump's time of the file
# unknown, 0, as the loader has it when a search fails.
string(REGEX REPLACE "\"lastWriteTime\":[0-9]+" "\"lastWriteTime\":0" timeUnknownOut "${expectedOut}")
set(fullRuns 0)
foreach(refused RANGE 1 ${kMostRequests})
  freshCopy()
  execute_process(COMMAND ${RUNNER} ${QVINI} ${before} --refuse-allocation ${refused} ${operand} ${after}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  folderState(state)
  if(status STREQUAL FAILED AND NOT state STREQUAL untouchedState)
    message(FATAL_ERROR "refusal ${refused}: exit ${status}, and the folder holds ${state}\n${out}${err}")
  endif()
  if(status STREQUAL expectedStatus AND out STREQUAL expectedOut)
    if(NOT state STREQUAL expectedState)
      message(FATAL_ERROR "refusal ${refused}: the full output, and the folder holds ${state}")
    endif()
    math(EXPR fullRuns "${fullRuns} + 1")
    if(fullRuns EQUAL kPastTheEnd)
      math(EXPR last "${refused} - ${kPastTheEnd}")
      message(STATUS "${BEFORE}: every refusal up to ${last} ended in an error text or the full output")
      return()
    endif()
    continue()
  endif()
  set(fullRuns 0)
  if(status STREQUAL expectedStatus AND out STREQUAL timeUnknownOut)
    continue()
  endif()
  if(NOT status STREQUAL FAILED)
    message(FATAL_ERROR "refusal ${refused}: exit ${status}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "out of memory|cannot be opened")
    message(FATAL_ERROR "refusal ${refused}: exit ${FAILED} without the error text\n${out}${err}")
  endif()
  if(WHOLE AND NOT out STREQUAL "")
    string(JSON ignored ERROR_VARIABLE broken TYPE "${out}")
    if(NOT broken STREQUAL "NOTFOUND")
      message(FATAL_ERROR "refusal ${refused}: exit ${FAILED} with part of a document\n${out}")
    endif()
  endif()
endforeach()
message(FATAL_ERROR "${BEFORE} never got through")
