# qvini under a falling limit of its address space (ulimit -v), on a file of
# 100 000 chassis with one address each (a few MB): at each of kSteps limits
# between the least that starts the program and the least that gets the
# whole run through, the run must end in exit FAILED (1 unless given; diff's
# is 2) with an error text ("out of
# memory", or "cannot be opened" where the open itself found no memory) or in
# the full output; never a signal. Natively, on a build without sanitizers
# (they reserve more address space than any limit here leaves). Run with
# -DQVINI, -DWORK (a folder of the test's own), -DARGS (the command and its
# options, |-separated; FILE stands for the file), -DNAME, and -DFAILED
# when it is not 1. For fix: -DCHASSIS for another count, -DPLANT=ON for a
# file with something to fix at its end (a repeated item, a repeated
# section, mixed line ends), and -DCOPY=ON when the command writes its file:
# then each run gets a fresh copy, and after it the copy's folder must hold
# the fixed file after the full output, or the file as it was after a
# failure, and nothing else. With -DWHOLE=ON the output is one document (a
# SARIF log), whole or absent after a failure.
cmake_policy(VERSION 3.25)
if(NOT DEFINED FAILED)
  set(FAILED 1)
endif()
set(kSteps 16)
set(kChassis 100000)
if(DEFINED CHASSIS)
  set(kChassis ${CHASSIS})
endif()
set(kLeastKib 1024)
set(kMostKib 8388608)  # 8 GiB: far more than any run here takes
set(kPrecisionKib 256)  # the limits found are this close to the least

string(REPLACE "|" ";" arguments "${ARGS}")
file(MAKE_DIRECTORY ${WORK})
set(file ${WORK}/pxiesys.ini)
execute_process(
  COMMAND awk -v count=${kChassis}
          "BEGIN { for (i = 1; i <= count; ++i) printf \"[Chassis%dSlot1]\\nAddressInfo = \\\"PXI%d::0-1;12\\\"\\n\", i, i }"
  OUTPUT_FILE ${file} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the file could not be made")
endif()
if(PLANT)
  file(APPEND ${file} "AddressInfo = \"PXI1::0-1;13\"\r\n[chassis1slot1]\nBus = 1\n")
endif()
set(operand ${file})
set(copyFolder ${WORK}/copy)
if(COPY)
  set(operand ${copyFolder}/pxiesys.ini)
  file(SHA256 ${file} originalHash)
endif()
list(TRANSFORM arguments REPLACE "^FILE$" "${operand}")

# The copy afresh before a run.
function(freshCopy)
  if(COPY)
    file(REMOVE_RECURSE ${copyFolder})
    file(MAKE_DIRECTORY ${copyFolder})
    file(COPY ${file} DESTINATION ${copyFolder})
  endif()
endfunction()

# What the copy's folder holds after a run: "original", "fixed" (as the run
# without a limit left it), or what else it holds.
function(copyState result)
  file(GLOB names RELATIVE ${copyFolder} ${copyFolder}/* ${copyFolder}/.*)
  list(REMOVE_DUPLICATES names)
  set(state "${names}")
  if(names STREQUAL "pxiesys.ini")
    file(SHA256 ${operand} hash)
    if(hash STREQUAL originalHash)
      set(state original)
    elseif(DEFINED fixedHash AND hash STREQUAL fixedHash)
      set(state fixed)
    else()
      set(state "pxiesys.ini with other bytes")
    endif()
  endif()
  set(${result} "${state}" PARENT_SCOPE)
endfunction()

# One run under `limit` KiB: its status, and its output in ${WORK}/out; with
# COPY, what it left of the copy (copyState).
function(runLimited limit)
  freshCopy()
  execute_process(COMMAND sh -c "ulimit -v ${limit} && exec \"$0\" \"$@\"" ${QVINI} ${arguments}
                  RESULT_VARIABLE status OUTPUT_FILE ${WORK}/out ERROR_VARIABLE err TIMEOUT 120)
  set(status "${status}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  # Once the run without a limit is known, the full output must have left
  # the fixed file, and anything else the file as it was.
  if(COPY AND DEFINED fixedHash)
    copyState(state)
    file(SHA256 ${WORK}/out outHash)
    set(wanted original)
    if(status STREQUAL expectedStatus AND outHash STREQUAL expectedHash)
      set(wanted fixed)
    endif()
    if(NOT state STREQUAL wanted)
      message(FATAL_ERROR "${NAME} under ${limit} KiB: exit ${status}, and the folder holds ${state}, "
                          "not the ${wanted} file\n${err}")
    endif()
  endif()
endfunction()

freshCopy()
execute_process(COMMAND ${QVINI} ${arguments} RESULT_VARIABLE expectedStatus
                OUTPUT_FILE ${WORK}/expected ERROR_QUIET TIMEOUT 120)
file(SHA256 ${WORK}/expected expectedHash)
if(COPY)
  file(SHA256 ${operand} fixedHash)
  if(fixedHash STREQUAL originalHash)
    message(FATAL_ERROR "${NAME}: the run without a limit left the file as it was")
  endif()
endif()

# The least limit that starts the program at all, and the least that gets
# this run through with its full output, each found by halving.
function(leastLimit kind result)
  set(low ${kLeastKib})
  set(high ${kMostKib})
  math(EXPR gap "${high} - ${low}")
  while(gap GREATER kPrecisionKib)
    math(EXPR middle "(${low} + ${high}) / 2")
    if(kind STREQUAL "start")
      execute_process(COMMAND sh -c "ulimit -v ${middle} && exec \"$0\" --version" ${QVINI}
                      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
      set(through FALSE)
      if(status STREQUAL "0")
        set(through TRUE)
      endif()
    else()
      runLimited(${middle})
      file(SHA256 ${WORK}/out hash)
      set(through FALSE)
      if(status STREQUAL expectedStatus AND hash STREQUAL expectedHash)
        set(through TRUE)
      endif()
    endif()
    if(through)
      set(high ${middle})
    else()
      set(low ${middle})
    endif()
    math(EXPR gap "${high} - ${low}")
  endwhile()
  set(${result} ${high} PARENT_SCOPE)
endfunction()
leastLimit(start starts)
leastLimit(run completes)
if(completes LESS_EQUAL starts)
  # --version, for one, needs no more than the start: nothing falls between.
  message(STATUS "${NAME}: through with what starts the program (${starts} KiB)")
  return()
endif()

foreach(step RANGE 0 ${kSteps})
  math(EXPR limit "${starts} + (${completes} - ${starts}) * ${step} / ${kSteps}")
  runLimited(${limit})
  file(SHA256 ${WORK}/out hash)
  if(status STREQUAL expectedStatus AND hash STREQUAL expectedHash)
    continue()
  endif()
  # Past the SARIF log's rules, which come before its results.
  file(READ ${WORK}/out out LIMIT 65536)
  if(NOT status STREQUAL FAILED)
    message(FATAL_ERROR "${NAME} under ${limit} KiB: exit ${status}\n${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "out of memory|cannot be opened")
    message(FATAL_ERROR "${NAME} under ${limit} KiB: exit ${FAILED} without the error text\n${out}${err}")
  endif()
  file(SIZE ${WORK}/out size)
  if(WHOLE AND size GREATER 0)
    file(READ ${WORK}/out whole)
    string(JSON ignored ERROR_VARIABLE broken TYPE "${whole}")
    if(NOT broken STREQUAL "NOTFOUND")
      message(FATAL_ERROR "${NAME} under ${limit} KiB: exit ${FAILED} with part of a document")
    endif()
  endif()
endforeach()
message(STATUS "${NAME}: ${kSteps} limits from ${starts} to ${completes} KiB, each an error text or the full output")
