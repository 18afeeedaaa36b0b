// qvini's completions for bash and zsh, made from qvini's table of
// commands, so that every command and option the program takes completes.
#pragma once
#include <string>

namespace nQVIniDocs {

std::string bashCompletion();
std::string zshCompletion();

}  // namespace nQVIniDocs
