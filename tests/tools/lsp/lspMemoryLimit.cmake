# qvini lsp under a falling limit of its address space (ulimit -v): a session
# (lspSession.awk) that opens a document of 100 000 chassis, asks for its
# outline and shuts down. The least limit that starts the program and the
# least that gets the session through with its full output are found by
# halving; at kSteps limits between them, and at kFineSteps limits kFineKib
# apart below the least under which the document's diagnostics arrive (there
# the shortage strikes while both the diagnostics and the outline are being
# built), the run must end with exit 0 or 1, never a signal, and its output be
# whole frames, each a JSON-RPC object, no answer without its request's id. Natively, on a build without
# sanitizers (they reserve more address space than any limit here leaves).
# Run with -DQVINI, -DSESSION (lspSession.awk) and -DWORK (a folder of the
# test's own).
cmake_policy(VERSION 3.25)
set(kChassis 100000)
set(kSteps 12)
set(kFineSteps 48)
# Half the narrowest span seen (128 KiB) of limits under which a shortage
# struck where the unwinding could not get through.
set(kFineKib 64)
set(kLeastKib 1024)
set(kMostKib 1048576)  # 1 GiB: far more than the session takes
set(kPrecisionKib 512)  # the limits found are this close to the least

file(MAKE_DIRECTORY ${WORK})
set(session ${WORK}/session)
execute_process(COMMAND env LC_ALL=C awk -v count=${kChassis} -f ${SESSION}
                OUTPUT_FILE ${session} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the session could not be made")
endif()

# One run under `limit` KiB (0: none): its status, and its output in ${WORK}/out.
function(runLimited limit)
  set(command ${QVINI} lsp)
  if(limit GREATER 0)
    set(command sh -c "ulimit -v ${limit} && exec \"$0\" lsp" ${QVINI})
  endif()
  execute_process(COMMAND ${command} INPUT_FILE ${session} OUTPUT_FILE ${WORK}/out
                  RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 60)
  set(status "${status}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Whether ${WORK}/out is whole frames, each body a JSON-RPC object, into
# `whole`; whether the document's diagnostics are among them, into `published`;
# whether an answer goes to no request (its id null: the session's ids are
# all known), into `unowned`.
function(readFrames whole published unowned)
  set(${whole} FALSE PARENT_SCOPE)
  set(${published} FALSE PARENT_SCOPE)
  set(${unowned} FALSE PARENT_SCOPE)
  file(SIZE ${WORK}/out size)
  set(at 0)
  while(at LESS size)
    # In hexadecimal: read as text, CR LF becomes LF. "Content-Length: ",
    # the digits, CR LF CR LF.
    file(READ ${WORK}/out head OFFSET ${at} LIMIT 64 HEX)
    if(NOT head MATCHES "^436f6e74656e742d4c656e6774683a20((3[0-9])+)0d0a0d0a")
      return()
    endif()
    string(REGEX REPLACE "3([0-9])" "\\1" length "${CMAKE_MATCH_1}")
    string(LENGTH "${length}" digits)
    math(EXPR body "${at} + 16 + ${digits} + 4")
    math(EXPR at "${body} + ${length}")
    if(length EQUAL 0 OR at GREATER size)
      return()
    endif()
    file(READ ${WORK}/out start OFFSET ${body} LIMIT 64)
    math(EXPR last "${at} - 1")
    file(READ ${WORK}/out end OFFSET ${last} LIMIT 1 HEX)
    if(NOT start MATCHES "^{\"jsonrpc\":\"2.0\"," OR NOT end STREQUAL "7d")  # }
      return()
    endif()
    if(start MATCHES "^{\"jsonrpc\":\"2.0\",\"id\":null")
      set(${unowned} TRUE PARENT_SCOPE)
    endif()
    if(start MATCHES "\"method\":\"textDocument/publishDiagnostics\"")
      set(${published} TRUE PARENT_SCOPE)
    endif()
  endwhile()
  set(${whole} TRUE PARENT_SCOPE)
endfunction()

runLimited(0)
set(expectedStatus ${status})
file(SHA256 ${WORK}/out expectedHash)
if(NOT expectedStatus STREQUAL "0")
  message(FATAL_ERROR "the session without a limit: exit ${expectedStatus}\n${err}")
endif()

# The least limit that starts the program at all ("start"), that gets the
# document's diagnostics out ("publish"), that gets the session through with
# its full output ("run"), each found by halving.
function(leastLimit kind result)
  set(low ${kLeastKib})
  set(high ${kMostKib})
  math(EXPR gap "${high} - ${low}")
  while(gap GREATER kPrecisionKib)
    math(EXPR middle "(${low} + ${high}) / 2")
    set(through FALSE)
    if(kind STREQUAL "start")
      execute_process(COMMAND sh -c "ulimit -v ${middle} && exec \"$0\" --version" ${QVINI}
                      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
      if(status STREQUAL "0")
        set(through TRUE)
      endif()
    elseif(kind STREQUAL "publish")
      runLimited(${middle})
      readFrames(whole published unowned)
      set(through ${published})
    else()
      runLimited(${middle})
      file(SHA256 ${WORK}/out hash)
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
leastLimit(publish publishes)
leastLimit(run completes)

set(limits "")
foreach(step RANGE 0 ${kSteps})
  math(EXPR limit "${starts} + (${completes} - ${starts}) * ${step} / ${kSteps}")
  list(APPEND limits ${limit})
endforeach()
foreach(step RANGE 1 ${kFineSteps})
  math(EXPR limit "${publishes} - ${kFineKib} * ${step}")
  if(limit GREATER starts)
    list(APPEND limits ${limit})
  endif()
endforeach()
foreach(limit IN LISTS limits)
  runLimited(${limit})
  if(NOT status MATCHES "^[01]$")
    message(FATAL_ERROR "qvini lsp under ${limit} KiB: exit ${status}\n${err}")
  endif()
  readFrames(whole published unowned)
  if(NOT whole)
    message(FATAL_ERROR "qvini lsp under ${limit} KiB: the output is not whole frames\n${err}")
  endif()
  if(unowned)
    message(FATAL_ERROR "qvini lsp under ${limit} KiB: an answer with a null id\n${err}")
  endif()
endforeach()
list(LENGTH limits count)
message(STATUS "qvini lsp: ${count} limits from ${starts} to ${completes} KiB (the diagnostics "
               "from ${publishes}), each exit 0 or 1 and whole frames")
