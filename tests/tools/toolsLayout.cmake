# The layers of tools/, read from the include lines of its files (run with
# -DROOT): a file includes nothing of a layer above its own, and a command
# nothing of another command beside it, so that each folder's library links
# only what lies below it (tools/qvini/CMakeLists.txt).

# Each row: a path (a folder ends in "/"; the longest that begins a file's
# path places it), its rank, lowest first, and the layer's name. Two places
# of one rank and one name are one layer; of one rank and two names, two
# that stand beside each other and include nothing of each other.
set(layers
  # What every layer of qvini takes: its exit codes, the settings of a
  # load, its heap, its JSON bytes.
  "tools/qvini/qviniExit.h|0|ground"
  "tools/qvini/loadSettings.h|0|ground"
  "tools/qvini/qviniHeap.|0|ground"
  "tools/qvini/jsonBytes.|0|ground"
  # A file's bytes as text: line table, line ends, edit sets, applying them.
  "tools/qvini/text/|1|text"
  # The finding model: finding, kinds, the account of a load.
  "tools/qvini/check/|2|findings"
  # The rule interface, the context the rules share and the parts of a
  # finding's identity and fixes: the model that the rules build on.
  "tools/qvini/check/rules/rule.|2|findings"
  "tools/qvini/check/rules/ruleContext.|2|findings"
  "tools/qvini/check/rules/ruleFix.h|2|findings"
  "tools/qvini/check/rules/fixContext.h|2|findings"
  "tools/qvini/check/rules/payload.h|2|findings"
  "tools/qvini/check/rules/identityParts.|2|findings"
  "tools/qvini/check/rules/registry.h|2|findings"
  "tools/qvini/check/rules/|3|rules"
  # One analysis of a file, which runs the rules.
  "tools/qvini/analysis/|4|analysis"
  "tools/qvini/fix/|5|fix"
  # Text, JSON and SARIF.
  # Which kinds a run reports, and the command line that chooses them.
  "tools/qvini/selection/|6|selection"
  "tools/qvini/qviniOptions.h|7|command line"
  "tools/qvini/qviniCommandLine.|7|command line"
  "tools/qvini/output/|8|output"
  # The commands: those of qvini's own folder, the chassis and their diff,
  # the language server.
  "tools/qvini/|9|commands"
  "tools/qvini/chassis/|9|chassis"
  "tools/qvini/lsp/|9|server"
  # The table of the commands, and the program.
  "tools/qvini/qviniCommand.|10|front"
  "tools/qvini/main.cpp|10|front"
  # The documents made from the tool's own tables.
  "tools/qviniDocs/|11|documents")

# Arrows that stand for now, each where breaking it means a change inside a
# file that other work is changing: "FILE-OR-FOLDER|HEADER".
set(exceptions
  # The server's "fix all" is fixBytes, written in the fix command's file
  # beside the command; it belongs with fix/.
  "tools/qvini/lsp/lspVersionState.cpp|tools/qvini/qviniFix.h")

# The row that places `path`: its rank and name in `rank` and `name`, or
# both empty when no row does.
function(placeOf path)
  set(best "")
  set(bestLength 0)
  foreach(row ${layers})
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 prefix)
    string(LENGTH "${prefix}" length)
    string(FIND "${path}" "${prefix}" at)
    if(at EQUAL 0 AND length GREATER bestLength)
      set(best "${fields}")
      set(bestLength ${length})
    endif()
  endforeach()
  if(best STREQUAL "")
    set(rank "" PARENT_SCOPE)
    set(name "" PARENT_SCOPE)
  else()
    list(GET best 1 found)
    set(rank ${found} PARENT_SCOPE)
    list(GET best 2 found)
    set(name ${found} PARENT_SCOPE)
  endif()
endfunction()

# Whether an exception lets `source` include `header`; each exception that
# does is noted in `used`, so that one which no longer stands is said.
set(used "")
function(isException source header result)
  set(${result} FALSE PARENT_SCOPE)
  foreach(row ${exceptions})
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 from)
    list(GET fields 1 to)
    string(FIND "${source}" "${from}" at)
    if(at EQUAL 0 AND header STREQUAL to)
      set(${result} TRUE PARENT_SCOPE)
      set(used ${used} "${row}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
set(faults "")
foreach(source ${sources})
  placeOf(${source})
  if(rank STREQUAL "")
    list(APPEND faults "${source}: its folder has no layer in tests/tools/toolsLayout.cmake")
    continue()
  endif()
  set(sourceRank ${rank})
  set(sourceName ${name})
  get_filename_component(folder ${source} DIRECTORY)
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      # Beside the file that includes it.
      set(header "${folder}/${header}")
    endif()
    if(NOT header MATCHES "^tools/")
      continue()
    endif()
    placeOf(${header})
    if(rank STREQUAL "")
      continue()  # said where that file is read, if it is one
    endif()
    isException(${source} ${header} excepted)
    if(excepted)
      continue()
    endif()
    if(rank GREATER sourceRank)
      list(APPEND faults "${source}: includes ${header}, which is above it")
    elseif(rank EQUAL sourceRank AND NOT name STREQUAL sourceName)
      list(APPEND faults "${source}: includes ${header}, which is beside it")
    endif()
  endforeach()
endforeach()
foreach(row ${exceptions})
  list(FIND used "${row}" at)
  if(at EQUAL -1)
    list(APPEND faults "the exception ${row} no longer stands: remove it")
  endif()
endforeach()
if(faults)
  string(REPLACE ";" "\n" faults "${faults}")
  message(FATAL_ERROR "${faults}")
endif()
