# The fields of a packed version word (the layout of
# platform/qvosl/versionLayout.h), for the build and for scripts run with
# cmake -P. qv_version_fields(WORD PREFIX) sets
#   PREFIX_MAJOR, _MINOR, _UPDATE, _PHASE, _BUILD   the fields
#   PREFIX_LOW16     the word's low 16 bits (phase and build)
#   PREFIX_TEXT      the version as the programs print it: 17.0.0f0
#   PREFIX_NUMBERS   the four numbers of a Windows version resource
#   PREFIX_MSI       the installer's ProductVersion, below
#
# An MSI's ProductVersion is three numbers, major (at most 255), minor (255)
# and build (65535), and Windows Installer orders versions by them, in that
# order. The word maps onto them whole:
#   major = the word's major                          (8 bits)
#   minor = minor * 16 + update                       (4 + 4 bits)
#   build = phase * 4096 + build, the low 16 bits     (4 + 12 bits)
# Each number takes adjacent fields in the order the word packs them, so two
# words order as their ProductVersions do: 0x1100C000 (17.0.0f0) is
# 17.0.49152, and 0x1100A123 (17.0.0b291), which comes before it, is
# 17.0.41251.
function(qv_version_fields word prefix)
  math(EXPR major "(${word} >> 24) & 0xFF")
  math(EXPR minor "(${word} >> 20) & 0xF")
  math(EXPR update "(${word} >> 16) & 0xF")
  math(EXPR phase "(${word} >> 12) & 0xF")
  math(EXPR build "${word} & 0xFFF")
  math(EXPR low16 "${word} & 0xFFFF")
  math(EXPR msiMinor "${minor} * 16 + ${update}")
  set(phaseLetters "x;x;x;x;d;x;x;x;a;x;b;x;f;x;x;x")
  list(GET phaseLetters ${phase} phaseLetter)
  set(${prefix}_MAJOR ${major} PARENT_SCOPE)
  set(${prefix}_MINOR ${minor} PARENT_SCOPE)
  set(${prefix}_UPDATE ${update} PARENT_SCOPE)
  set(${prefix}_PHASE ${phase} PARENT_SCOPE)
  set(${prefix}_BUILD ${build} PARENT_SCOPE)
  set(${prefix}_LOW16 ${low16} PARENT_SCOPE)
  set(${prefix}_TEXT "${major}.${minor}.${update}${phaseLetter}${build}" PARENT_SCOPE)
  set(${prefix}_NUMBERS "${major},${minor},${update},${low16}" PARENT_SCOPE)
  set(${prefix}_MSI "${major}.${msiMinor}.${low16}" PARENT_SCOPE)
endfunction()
