/*
 * Builds the message from the result code and the library's text, adding advice only for an
 * unsupported encoding.
 */
#include "tools/qvini/analysis/loadFailure.h"

#include "ini/ini.h"

namespace nQVIni {

std::string loadFailure(int32_t result) {
  std::string message = "the loader gives " + std::to_string(result) + ": " + iniResultText(result);
  if (result == iniErrUnsupportedEncoding)
    message += "; save the file as UTF-8 or ANSI, which the loader reads";
  return message;
}

}  // namespace nQVIni
