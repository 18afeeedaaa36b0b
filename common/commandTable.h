// A program's table of commands, as both programs keep theirs: each command
// with its word, its help and examples, the options it declares and how it
// runs. The first word of a command line names the command, found in the
// table rather than as a CLI11 subcommand: CLI11 compares words with
// subcommand names through copies made inside a noexcept function, where a
// refused allocation would end the process. The command's own words then go
// to its tCommandLine.
#pragma once
#include <cstddef>
#include <new>
#include <ostream>
#include <string>

#include "common/tCommandLine.h"
#include "systemFile/ruleText.h"

namespace nQVCommon {

// tLine is the program's command line, a tCommandLine made from the command
// and the streams.
template <class tLine>
struct tCommandOf {
  tCommandHelp help;
  void (*declare)(tLine& line);
  int (*run)(tLine& line);
};

// The command of that name, or null.
template <class tLine, std::size_t kCount>
const tCommandOf<tLine>* findCommand(const tCommandOf<tLine>* const (&table)[kCount],
                                     const std::string& name) {
  for (const tCommandOf<tLine>* command : table) {
    if (name == command->help.name) return command;
  }
  return nullptr;
}

// Runs the command on the words after its name, the first of arguments;
// gives the exit status. Memory that runs out in the command's own work,
// the copy of its words included, ends it with the line's error for it.
template <class tLine>
int runCommand(const tCommandOf<tLine>& command, const tArguments& arguments, std::ostream& out,
               std::ostream& err) {
  tLine line(command, out, err);
  try {
    command.declare(line);
    const tArguments words(arguments.begin() + 1, arguments.end());
    if (!line.parse(words)) return line.finish(line.exitStatus());
    return line.finish(command.run(line));
  } catch (const std::bad_alloc&) {
    return line.finish(line.outOfMemory());
  }
}

// The summary's lines, indented for the list of commands.
inline std::string indentedSummary(const char* summary) {
  std::string text = "      ";
  const std::string filled = nQVSystemFile::ruleText(summary);
  for (const char* at = filled.c_str(); *at != '\0'; ++at) {
    text += *at;
    if (*at == '\n' && at[1] != '\0') text += "      ";
  }
  return text;
}

// The list of commands in the program's help: each with its own options
// and operands, then what it does.
template <class tLine, std::size_t kCount>
std::string commandList(const tCommandOf<tLine>* const (&table)[kCount], std::ostream& out) {
  std::string text = "commands:\n";
  for (const tCommandOf<tLine>* command : table) {
    tLine line(*command, out, out);
    command->declare(line);
    text += line.synopsis("  ") + indentedSummary(command->help.summary);
  }
  return text;
}

}  // namespace nQVCommon
