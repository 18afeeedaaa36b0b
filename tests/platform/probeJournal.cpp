/*
 * Keeps one journal for the whole process, with a mutex around each access. Probes add entries and
 * their attach views while they are loaded and unloaded. The test names the probe that shall
 * refuse, and reads copies of what was recorded.
 */
#include "tests/platform/probeJournal.h"
#include <cstdio>
#include <map>
#include <mutex>

namespace {

struct tAttachView {
  void* instance = nullptr;
  std::string path;
};

struct tJournal {
  std::mutex lock;
  std::vector<tJournalEntry> entries;
  std::string refusingProbe;
  bool echo = false;
  std::map<std::string, tAttachView> views;
};

// Created on first use and never deleted, so modules can still write to it from detach and exit
// handlers, when an ordinary static object might already be destroyed.
tJournal& journal() {
  static tJournal* const state = new tJournal;
  return *state;
}

}  // namespace

void probeJournalAdd(const std::string& what) {
  std::lock_guard<std::mutex> guard(journal().lock);
  journal().entries.push_back({what, std::this_thread::get_id()});
  // Printing under the lock keeps the printed lines in the order of the entries.
  if (journal().echo) std::fprintf(stderr, "%s\n", what.c_str());
}

void probeJournalEchoToStandardError() {
  std::lock_guard<std::mutex> guard(journal().lock);
  journal().echo = true;
}

std::vector<tJournalEntry> probeJournalEntries() {
  std::lock_guard<std::mutex> guard(journal().lock);
  return journal().entries;
}

std::vector<std::string> probeJournalTexts() {
  std::vector<std::string> texts;
  // No lock is taken here: probeJournalEntries takes it, and std::mutex can't be locked twice by
  // one thread.
  for (const tJournalEntry& entry : probeJournalEntries()) texts.push_back(entry.what);
  return texts;
}

// The echo setting is not reset.
void probeJournalClear() {
  std::lock_guard<std::mutex> guard(journal().lock);
  journal().entries.clear();
  journal().views.clear();
  journal().refusingProbe.clear();
}

void probeJournalSetRefusingProbe(const std::string& probe) {
  std::lock_guard<std::mutex> guard(journal().lock);
  journal().refusingProbe = probe;
}

bool probeJournalRefuses(const std::string& probe) {
  std::lock_guard<std::mutex> guard(journal().lock);
  // With no refusing probe set the stored name is empty, which matches no named probe.
  return journal().refusingProbe == probe;
}

void probeJournalSetAttachView(const std::string& probe, void* instance, const std::string& path) {
  std::lock_guard<std::mutex> guard(journal().lock);
  journal().views[probe] = {instance, path};
}

void* probeJournalAttachInstance(const std::string& probe) {
  std::lock_guard<std::mutex> guard(journal().lock);
  // An unknown probe gets an empty view added by the lookup, so the answer is null.
  return journal().views[probe].instance;
}

std::string probeJournalAttachPath(const std::string& probe) {
  std::lock_guard<std::mutex> guard(journal().lock);
  return journal().views[probe].path;
}
