// A journal that outlives the loader test's probe modules: they write what
// happens to them, the test reads it after they are gone. Native only.
#pragma once
#include <string>
#include <thread>
#include <vector>

struct tJournalEntry {
  std::string what;  // "<probe>:<event>"
  std::thread::id thread;
};

void probeJournalAdd(const std::string& what);
std::vector<tJournalEntry> probeJournalEntries();
std::vector<std::string> probeJournalTexts();
void probeJournalClear();
// Each entry from now on is also written to standard error as a line, for a
// child process whose journal dies with it.
void probeJournalEchoToStandardError();

// The probe whose DllMain refuses the process attach; empty for none.
void probeJournalSetRefusingProbe(const std::string& probe);
bool probeJournalRefuses(const std::string& probe);

// What a probe saw in its process attach: its instance, and the path
// GetModuleFileNameA gave for it there.
void probeJournalSetAttachView(const std::string& probe, void* instance, const std::string& path);
void* probeJournalAttachInstance(const std::string& probe);
std::string probeJournalAttachPath(const std::string& probe);
