// printf-style formatting into a string of the needed length; for this
// library's own sources only.
#pragma once
#include <cstdarg>
#include <string>

namespace nQVOSLInternal {

std::string formatText(const char* format, va_list values);

}  // namespace nQVOSLInternal
