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
# when it is not 1.
cmake_policy(VERSION 3.25)
if(NOT DEFINED FAILED)
  set(FAILED 1)
endif()
set(kSteps 16)
set(kChassis 100000)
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
list(TRANSFORM arguments REPLACE "^FILE$" "${file}")

# One run under `limit` KiB: its status, and its output in ${WORK}/out.
function(runLimited limit)
  execute_process(COMMAND sh -c "ulimit -v ${limit} && exec \"$0\" \"$@\"" ${QVINI} ${arguments}
                  RESULT_VARIABLE status OUTPUT_FILE ${WORK}/out ERROR_VARIABLE err TIMEOUT 120)
  set(status "${status}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${QVINI} ${arguments} RESULT_VARIABLE expectedStatus
                OUTPUT_FILE ${WORK}/expected ERROR_QUIET TIMEOUT 120)
file(SHA256 ${WORK}/expected expectedHash)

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
endforeach()
message(STATUS "${NAME}: ${kSteps} limits from ${starts} to ${completes} KiB, each an error text or the full output")
