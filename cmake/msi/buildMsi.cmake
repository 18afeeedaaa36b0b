# Builds the installer of a win32 build tree (qv7730u.wxs says what it holds):
#   cmake -DBUILD_DIR=DIR -DVERSION_WORD=0x... -DOUTPUT=FILE.msi -P buildMsi.cmake
# The build's own version word is QV_VERSION_CURRENT (the msi target passes
# it); a test passes others to build an upgrade. The two install components
# are staged apart in OUTPUT's name with .staging added, wixl builds the
# package from them, and msibuild adds what wixl has no element for: bin\
# put first on the system PATH. OUTPUT appears whole or not at all, and the
# staging folder goes either way.
cmake_minimum_required(VERSION 3.25)
foreach(argument BUILD_DIR VERSION_WORD OUTPUT)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "buildMsi: give -D${argument}=...")
  endif()
endforeach()
if(NOT VERSION_WORD MATCHES "^0x[0-9A-Fa-f]+$")
  message(FATAL_ERROR "buildMsi: VERSION_WORD takes a word in hexadecimal (0x1100C000), not '${VERSION_WORD}'")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../qvVersionWord.cmake)
qv_version_fields(${VERSION_WORD} version)

foreach(tool wixl wixl-heat msibuild)
  string(MAKE_C_IDENTIFIER "${tool}" variable)
  find_program(${variable} ${tool})
  if(NOT ${variable})
    message(FATAL_ERROR "buildMsi: ${tool} is not installed (scripts/install-deps --package)")
  endif()
endforeach()

# stop(TEXT): takes the staging folder away and stops with TEXT.
function(stop text)
  file(REMOVE_RECURSE ${staging})
  message(FATAL_ERROR "buildMsi: ${text}")
endfunction()
# run(WHAT COMMAND ...): runs a command in the staging folder and stops with
# its output when it fails.
function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${staging} RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    stop("${what} failed (${status}):\n${output}")
  endif()
endfunction()

get_filename_component(output ${OUTPUT} ABSOLUTE)
get_filename_component(buildDir ${BUILD_DIR} ABSOLUTE)
set(staging ${output}.staging)
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging})
foreach(component qvini bundle)
  run("installing the ${component} component" ${CMAKE_COMMAND} --install ${buildDir} --component ${component}
      --prefix ${staging}/${component} --strip)
endforeach()
# The bundle's bin/ holds the component and the harness, which stay off
# PATH: in the installer they are harness\, and bin\ is qvini's alone.
file(RENAME ${staging}/bundle/bin ${staging}/bundle/harness)

# wixl takes sources relative to the folder it runs in.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staging}/bundle ${staging}/bundle/*)
list(SORT files)
list(JOIN files "\n" fileList)
file(WRITE ${staging}/bundle.txt "${fileList}\n")
execute_process(COMMAND ${wixl_heat} --prefix "" --directory-ref INSTALLDIR --component-group Bundle
                        --var var.Bundle
                INPUT_FILE ${staging}/bundle.txt OUTPUT_FILE ${staging}/bundle.wxs RESULT_VARIABLE status
                WORKING_DIRECTORY ${staging}/bundle)
if(NOT status EQUAL 0)
  stop("wixl-heat failed (${status})")
endif()
set(package ${staging}/qv7730u.msi)
run("wixl" ${wixl} --arch x86 -D Qvini=qvini -D Bundle=bundle -D MsiVersion=${version_MSI}
    -D VersionText=${version_TEXT} -o ${package} ${CMAKE_CURRENT_LIST_DIR}/qv7730u.wxs bundle.wxs)

# Environment.idt puts bin\ first on the system PATH: its Name's = sets the
# variable on install, - takes the part back on uninstall, * makes it the
# system's; the Value's ;[~] puts bin\ before what is there. Prepending
# rather than appending is what an uninstall restores exactly. The two
# standard actions that apply it go where Windows Installer's own sequence
# has them.
run("msibuild" ${msibuild} ${package} -i ${CMAKE_CURRENT_LIST_DIR}/Environment.idt
    -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)"
    -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)"
)

file(RENAME ${package} ${output})
file(REMOVE_RECURSE ${staging})
message(STATUS "buildMsi: ${OUTPUT}: qv7730u ${version_TEXT}, ProductVersion ${version_MSI}")
