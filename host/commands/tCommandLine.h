// One command's command line, read with CLI11: the options the command
// declares, those every command takes (--json, --module,
// --refuse-allocation), its help, usage errors, and the report it writes to.
//
// Nothing is made until the first option is declared, so that a command
// line can be set up where running out of memory is caught. Two uses of
// CLI11 are avoided for the same reason: looking options up by name
// (App::count, App::get_option), which copies the name inside a noexcept
// function, where a refused allocation would end the process; and its help
// formatter, which joins texts in string streams that drop text quietly
// when memory is refused. Each option is kept with its CLI11 handle, and the
// help is made here from what the command declared.
#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/output/tReport.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace nQVHost {

typedef std::vector<std::string> tArguments;

// The program's name, as its messages and help give it.
extern const char kProgram[];

// What the help says of the exit statuses; withHookStatus adds the one of
// --fail-on-status.
std::string exitStatusHelp(bool withHookStatus);

class tCommandLine {
 public:
  // The command's name and what its help says it does (lines of at most 78
  // columns, each ending in a line feed).
  tCommandLine(const char* command, const char* summary, std::ostream& out, std::ostream& err);
  ~tCommandLine();

  // The command's own options, in the order its help lists them. A value
  // option takes the next word as it stands ("--name -x" names "-x"); given
  // twice, the last one counts. help: what the option does, in lines of at
  // most 50 columns separated by line feeds.
  void valueOption(const char* name, const char* placeholder, const char* help,
                   bool required = false);
  void flagOption(const char* name, const char* help);

  // Reads the words after the command. False when the command is not to
  // run: after --help (exitStatus() 0) or after printing a usage error
  // (exitStatus() kExitUsage).
  bool parse(const tArguments& arguments);
  int exitStatus() const { return _exitStatus; }

  bool has(const char* name) const;
  // The value as given; fallback when the option was not.
  std::string text(const char* name, const std::string& fallback) const;
  // Numbers: false after printing a usage error for the value.
  bool unsignedNumber(const char* name, uint32_t fallback, uint32_t& value);
  bool signedNumber(const char* name, int32_t fallback, int32_t& value);

  // Prints a usage error for the command; gives kExitUsage.
  int usageError(const std::string& reason);
  // Prints that memory ran out, in the report once there is one; gives
  // kExitFailure. Makes nothing, so it cannot fail itself.
  int outOfMemory();
  // exitStatus, unless the output could not all be written: then, after
  // saying so, kExitFailure.
  int finish(int exitStatus);

  // The command and its options after lead, in lines of at most 78
  // columns, each ending in a line feed.
  std::string synopsis(const std::string& lead) const;
  void printHelp(std::ostream& out) const;

  tReport& report() { return *_report; }
  std::string modulePath() const;
  // --refuse-allocation N: the request of the platform memory service to
  // refuse once the module is loaded, counting from 1; 0 for none.
  uint64_t refusedAllocation() const { return _refusedAllocation; }

 private:
  struct tOption {
    std::string name;
    const char* placeholder;  // null for a flag
    const char* help;
    bool required;
    CLI::Option* parsed;
    std::string value;
  };

  tCommandLine(const tCommandLine&) = delete;
  tCommandLine& operator=(const tCommandLine&) = delete;

  void add(const char* name, const char* placeholder, const char* help, bool required);
  void addCommonOptions();
  // The usage error for the words CLI11 left over, in their order.
  int unexpectedWords();
  // Null when no option of that name was declared or it was not given.
  const tOption* given(const char* name) const;

  const char* _command;
  const char* _summary;
  std::ostream& _out;
  std::ostream& _err;
  std::unique_ptr<CLI::App> _app;
  std::vector<std::unique_ptr<tOption>> _options;
  std::unique_ptr<tReport> _report;
  uint64_t _refusedAllocation;
  int _exitStatus;
};

}  // namespace nQVHost
