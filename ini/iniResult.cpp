/*
 * Turns a result code into a fixed English phrase: each text is a string literal, so callers
 * neither release nor change it, and a code without a case gets the default phrase instead of
 * null.
 */
#include "ini/iniResult.h"

const char* iniResultText(int32_t result) {
  switch (result) {
    case 0:
      return "success";
    case iniErrPositionFailed:
      return "the file cannot be positioned at its start, where its byte-order mark is read";
    case iniErrUnsupportedEncoding:
      return "unsupported encoding: the file begins with a UTF-16 or UTF-32 byte-order mark";
    case iniErrOutOfMemory:
      return "out of memory";
    case iniErrNoFile:
      return "file not found";
    case iniErrOpenFailed:
      return "file exists but cannot be opened";
    case iniErrReadFailed:
      return "reading the file failed";
    default:
      return "not a result code of the INI library";
  }
}
