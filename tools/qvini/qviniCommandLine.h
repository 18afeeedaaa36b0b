// qvini's command line on the command front end both programs share: the
// document's settings before the load, which every command takes, check's
// output options, and the files; usage errors in qvini's words.
#pragma once
#include <ostream>
#include <string>

#include "common/commandTable.h"
#include "common/tCommandLine.h"
#include "tools/qvini/qviniOptions.h"

namespace nQVIni {

// What a usage error shows after its reason, and the head of the help.
extern const char kUsageText[];

class tQviniCommandLine;
typedef nQVCommon::tCommandOf<tQviniCommandLine> tQviniCommand;

class tQviniCommandLine : public nQVCommon::tCommandLine {
 public:
  tQviniCommandLine(const tQviniCommand& command, std::ostream& out, std::ostream& err);

  // check's output options.
  void declareOutputOptions();
  // fix's options.
  void declareFixOptions();
  // The kinds a reporting command reports (check, fix, lsp), and, where it
  // exits by its findings, --exit-zero.
  void declareSelectionOptions(bool exits);
  // The files, shown as placeholder in the synopsis.
  void declareOperands(const char* placeholder);
  // For a command whose failures end in another status than 1 (diff's 2);
  // set before anything else is declared, as it makes nothing.
  void setFailureStatus(int status) { _failureStatus = status; }
  // Said after "the output cannot be written" when the command's output is
  // lost (fix's: the files stay fixed); text that lives as long as the line.
  void setLostOutputNote(const char* note) { _lostOutputNote = note; }

  // "qvini: reason" and the usage.
  int usageError(const std::string& reason) override;
  int outOfMemory() override;

  // What was given, once parse succeeded.
  const tQviniOptions& options() const { return _options; }

 protected:
  void declareCommonOptions() override;
  bool takeParsed() override;
  std::string exitStatusHelp() const override;
  int unexpectedWords(const std::string& cli11Text) override;
  int lostOutput() override;
  int usageStatus() const override;
  int failureStatus() const override;

 private:
  // --select, --ignore and the config's options; false once a usage error
  // is said.
  bool takeSelection();

  tQviniOptions _options;
  uint64_t _flags;
  int _failureStatus;
  const char* _lostOutputNote;
};

}  // namespace nQVIni
