// An address text sent that is plainly no address, whatever the driver
// makes of it: what an editor, a merge or a template left in the value.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace nQVIni {

enum class tNotAnAddress : uint8_t {
  kNone,         // it may be one
  kOnlySpaces,   // nothing but white space
  kOnlyQuotes,   // nothing but quotes
  kNoValueWord,  // "None" or "null", a script's word for no value
  kEquals,       // it begins with '=': the separator written twice
  kPlaceholder,  // "${...}", "{{...}}" or "%...%" that nothing filled in
  kSlashes,      // a "//" comment, which this loader does not have
};

tNotAnAddress notAnAddressOf(std::string_view address);
// Why the address is plainly none, after "which"; "" where it may be one.
std::string notAnAddressText(std::string_view address);

}  // namespace nQVIni
