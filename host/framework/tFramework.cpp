#include "host/framework/tFramework.h"

#include <cstdlib>
#include <new>

#include "host/framework/idleThread.h"
#include "platform/qvosl/qvoslObserver.h"

namespace nQVHost {

tFramework::tFramework(tReport& report, bool showPackage)
    : _report(report), _watch(showPackage), _printed(0), _droppedReported(false) {}

tFramework::~tFramework() {
  try {
    unload();
  } catch (const std::bad_alloc&) {
    // Nothing more can be printed; the module still goes.
    _module.unload();
    _watch.moduleGone();
  }
  nQVOSLObserver::refuseAllocation(0);
}

bool tFramework::load(const std::string& path, uint64_t refusedAllocation) {
  const std::string::size_type slash = path.find_last_of("/\\");
  _report.note("loading " + (slash == std::string::npos ? path : path.substr(slash + 1)));
  nQVOSLObserver::refuseAllocation(refusedAllocation);
  const bool loaded = _module.load(path);
  if (!loaded) _watch.moduleGone();
  print();
  if (!loaded) {
    _report.error(_module.error());
  } else {
    _report.note("loaded");
  }
  return loaded;
}

void tFramework::unload() {
  if (!_module.isLoaded()) return;
  _report.note("unloading");
  _module.unload();
  _watch.moduleGone();
  print();
  _report.note("unloaded");
}

void tFramework::runThread() {
  if (!runIdleThread()) {
    _report.error("the thread could not be started");
    return;
  }
  print();
}

void tFramework::exitLoaded(int exitStatus) {
  print();
  // The detach comes after this program's own exit handlers have run: each
  // log call prints at once, and every line is flushed as it is written.
  _watch.follow(&tFramework::printFromInside, this);
  std::exit(exitStatus);
}

// Called from inside the module, which nothing may throw into.
void tFramework::printFromInside(void* context) {
  tFramework* self = static_cast<tFramework*>(context);
  try {
    self->print();
  } catch (const std::bad_alloc&) {
    self->_report.outOfMemory();
  }
}

void tFramework::print() {
  const tJournal& journal = _watch.journal();
  for (; _printed < journal.size(); ++_printed) {
    const tJournalEntry& entry = journal.at(_printed);
    switch (entry.kind) {
      case kJournalPackageLog:
        _report.packageLog(entry.event);
        break;
      case kJournalDelivery:
        _report.delivery(entry.event);
        break;
      case kJournalMessage:
        _report.message(_watch.messages()[static_cast<std::size_t>(entry.event)]);
        break;
    }
  }
  if (journal.dropped() > 0 && !_droppedReported) {
    _droppedReported = true;
    _report.error("journal full: events were dropped");
  }
  // A message the watch could not keep is memory that ran out in the
  // harness's own work; out here it may end the command as such.
  if (_watch.lostMessages() > 0) throw std::bad_alloc();
}

}  // namespace nQVHost
