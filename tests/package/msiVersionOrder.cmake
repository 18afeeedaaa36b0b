# The installer's ProductVersion of a version word (cmake/qvVersionWord.cmake)
# must order as the words do, under Windows Installer's rule: three numbers,
# major at most 255, minor at most 255, build at most 65535, compared in
# that order. The words below go up across each field's edge: build into
# phase, phase letters in turn, update into minor, minor into major, and the
# largest word.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/qvVersionWord.cmake)

set(words
  0x00000000 0x00000FFF 0x00001000 0x01004000 0x01004FFF 0x01008000 0x0100A000 0x0100C000
  0x010F0000 0x010FC000 0x01100000 0x01F00000 0x01FFFFFF 0x02000000 0x1100A123 0x1100C000
  0x1100C001 0x11010000 0xFFFFFFFF)
# Two of them as the documentation gives them.
set(documented "0x1100C000=17.0.49152" "0x1100A123=17.0.41251")

set(failures "")
set(previous "")
foreach(word IN LISTS words)
  qv_version_fields(${word} version)
  string(REPLACE "." ";" numbers "${version_MSI}")
  list(LENGTH numbers count)
  list(GET numbers 0 major)
  list(GET numbers 1 minor)
  list(GET numbers 2 build)
  if(NOT count EQUAL 3 OR major GREATER 255 OR minor GREATER 255 OR build GREATER 65535)
    string(APPEND failures "${word} (${version_TEXT}) gives ${version_MSI}, which an MSI cannot hold\n")
  endif()
  math(EXPR key "${major} * 16777216 + ${minor} * 65536 + ${build}")
  if(NOT previous STREQUAL "" AND NOT key GREATER previousKey)
    string(APPEND failures "${word} (${version_TEXT}) gives ${version_MSI}, not above ${previous}\n")
  endif()
  set(previous "${version_MSI} of ${word}")
  set(previousKey ${key})
endforeach()
foreach(pair IN LISTS documented)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 word)
  list(GET pair 1 wanted)
  qv_version_fields(${word} version)
  if(NOT version_MSI STREQUAL wanted)
    string(APPEND failures "${word} gives ${version_MSI}, not ${wanted}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
