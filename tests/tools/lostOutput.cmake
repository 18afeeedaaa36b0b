# qvini with its standard output on a device that takes no byte (/dev/full;
# under Wine the same, through the file it is given): the run must end in
# exit 1 with standard error matching ERROR, never claim success. Run with
# -DRUNNER (the emulator, or empty), -DQVINI, -DARGS (|-separated; FILE
# stands for a copy of -DFILE made in -DWORK), -DERROR, and -DINPUT=ON for
# FILE on standard input too. After the run the copy must hold the bytes of
# FILE or, with -DWRITES=ON (fix writing its file), what qvini fix makes of
# them: the file is fixed whether or not its report could be printed.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${FILE} DESTINATION ${WORK})
get_filename_component(name ${FILE} NAME)
set(copy ${WORK}/${name})
string(REPLACE "|" ";" arguments "${ARGS}")
list(TRANSFORM arguments REPLACE "^FILE$" "${copy}")
set(input "")
if(INPUT)
  set(input INPUT_FILE ${FILE})
endif()
execute_process(COMMAND ${RUNNER} ${QVINI} ${arguments} ${input} OUTPUT_FILE /dev/full
                RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "${ARGS}: exit ${status} with its output lost, not 1\n${err}")
endif()
if(NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "${ARGS}: the error output does not match ${ERROR}\n${err}")
endif()
set(wanted ${FILE})
if(WRITES)
  execute_process(COMMAND ${RUNNER} ${QVINI} fix - INPUT_FILE ${FILE} OUTPUT_FILE ${WORK}/fixed
                  ERROR_QUIET TIMEOUT 60)
  set(wanted ${WORK}/fixed)
endif()
file(SHA256 ${copy} hash)
file(SHA256 ${wanted} wantedHash)
if(NOT hash STREQUAL wantedHash)
  message(FATAL_ERROR "${ARGS}: the file does not hold what it should (${wanted})")
endif()
file(GLOB names RELATIVE ${WORK} ${WORK}/* ${WORK}/.*)
list(REMOVE_ITEM names fixed)
list(REMOVE_DUPLICATES names)
if(NOT names STREQUAL name)
  message(FATAL_ERROR "${ARGS}: the folder holds ${names}")
endif()
