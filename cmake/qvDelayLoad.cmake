# qv_delay_load(PROGRAM LIBRARIES lib...): the win32 PROGRAM imports the given
# DLL targets through delay-import libraries, so that Windows does not look
# for them when it starts the program but when the program binds them, which
# it can do after telling the loader where they are (host/framework/standInLibraries.h).
# The program gets kDelayImports, the null-terminated list of their
# descriptors. Each library's export list comes from its own link
# (--output-def), so it never goes stale; the DLLs themselves do not change.
function(qv_delay_load program)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  if(NOT CMAKE_DLLTOOL)
    message(FATAL_ERROR "qv_delay_load: no dlltool for this toolchain")
  endif()
  set(folder ${CMAKE_BINARY_DIR}/lib/delay)
  file(MAKE_DIRECTORY ${folder})
  set(archives)
  set(QV_DELAY_DECLARATIONS)
  set(QV_DELAY_ENTRIES)
  foreach(library ${ARG_LIBRARIES})
    set(def ${library}.def)
    set(archive lib${library}.delay.a)
    target_link_options(${library} PRIVATE -Wl,--output-def,${folder}/${def})
    # Run in the folder: dlltool names the descriptor after the archive's path.
    add_custom_command(OUTPUT ${folder}/${archive}
      COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --dllname $<TARGET_FILE_NAME:${library}> --output-delaylib ${archive}
      WORKING_DIRECTORY ${folder}
      DEPENDS ${library}
      COMMENT "Delay-import library of ${library}"
      VERBATIM)
    list(APPEND archives ${folder}/${archive})
    string(MAKE_C_IDENTIFIER ${archive} descriptor)
    set(descriptor _DELAY_IMPORT_DESCRIPTOR_${descriptor})
    string(APPEND QV_DELAY_DECLARATIONS "extern const ImgDelayDescr ${descriptor};\n")
    string(APPEND QV_DELAY_ENTRIES "    &${descriptor},\n")
  endforeach()
  set(list ${CMAKE_BINARY_DIR}/objects/codegen/${program}/delayImports.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/codegen/delayImports.cpp.in ${list} @ONLY)
  target_sources(${program} PRIVATE ${list})
  add_custom_target(${program}-delay-imports DEPENDS ${archives})
  add_dependencies(${program} ${program}-delay-imports)
  # After the program's own libraries on the link line, so that their
  # references to the DLLs are bound here and the plain import libraries,
  # which follow, contribute nothing.
  target_link_libraries(${program} PRIVATE ${archives})
endfunction()
