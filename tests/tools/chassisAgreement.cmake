# qvini check's chassis notes against the initialization hook itself: for
# each FILE and chassis 1 to 4, qv7730-host initialize sends the address text
# that the note names, or records -50207 where check says no-address (or
# knows no such section). Run with -DQVINI, -DHOST, -DWORK and -DFILES
# (separated by '|'); native only, for --windows-dir.
string(REPLACE "|" ";" files "${FILES}")
foreach(file IN LISTS files)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  configure_file(${file} ${WORK}/pxiesys.ini COPYONLY)
  execute_process(COMMAND ${QVINI} check --json ${WORK}/pxiesys.ini
                  OUTPUT_VARIABLE findings RESULT_VARIABLE status TIMEOUT 60)
  string(REPLACE "\n" ";" findings "${findings}")
  foreach(chassis RANGE 1 4)
    execute_process(COMMAND ${HOST} initialize --json --windows-dir ${WORK} --chassis ${chassis}
                    OUTPUT_VARIABLE hook TIMEOUT 60)
    set(sent "")
    set(noted "")
    if(hook MATCHES "{\"string\":\"([^\"]*)\"}")
      set(sent "${CMAKE_MATCH_1}")
    endif()
    foreach(finding IN LISTS findings)
      if(finding MATCHES "\"kind\":\"chassis\"" AND
         finding MATCHES "initializing chassis ${chassis} sends \\\\\"([^\\\\]*)\\\\\" in request 0")
        set(noted "sends ${CMAKE_MATCH_1}")
      elseif(finding MATCHES "\"kind\":\"no-address\"" AND
             finding MATCHES "initializing chassis ${chassis} records -50207")
        set(noted "records -50207")
      endif()
    endforeach()
    if(hook MATCHES "\"status\":-50207")
      set(done "records -50207")
    else()
      set(done "sends ${sent}")
    endif()
    if(NOT noted STREQUAL "" AND NOT noted STREQUAL done)
      message(FATAL_ERROR "${file}, chassis ${chassis}: check says '${noted}', the hook ${done}")
    endif()
    if(noted STREQUAL "" AND NOT done STREQUAL "records -50207")
      message(FATAL_ERROR "${file}, chassis ${chassis}: no note, but the hook ${done}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${WORK})
