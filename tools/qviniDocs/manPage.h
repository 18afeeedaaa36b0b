// qvini's man page, qvini.1, made from the program's own help texts, so
// that the page says what `qvini --help` and `qvini COMMAND --help` say.
#pragma once
#include <string>

namespace nQVIniDocs {

std::string manPage();

}  // namespace nQVIniDocs
