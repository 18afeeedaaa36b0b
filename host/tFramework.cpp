/*
 * Loads and unloads the module while listeners record its package events and log calls in a
 * journal, and creates and destroys objects of registered classes. The listeners only record;
 * flush prints the entries later, in the order they arrived, after a load, an unload or a thread
 * has finished. Log texts are kept in a separate list that journal entries point into. The traced
 * flag tells whether the package callback is currently being watched and decides how that watching
 * must end.
 */
#include "host/tFramework.h"

#include <sstream>

#include "host/tPackageCallbackTracer.h"
#include "platform/qvosl/qvoslObserver.h"
#include "platform/win/qvWindows.h"

namespace nQVHost {

namespace {

// The last event of a module's life: after it the code may go away.
const int32_t kLastPackageEvent = 1;

// The body does nothing because only the start and end of the thread matter: Windows notifies
// loaded modules of both.
DWORD WINAPI idleThread(LPVOID) { return 0; }

}  // namespace

tFramework::tFramework(tReport& report, bool showPackage)
    : _report(report), _printed(0), _showPackage(showPackage), _traced(false) {
  if (!_showPackage) {
    // Not asked for: keep the package event log quiet.
    nQVOSLObserver::setPackageEventListener(&tFramework::ignorePackageEvent, nullptr);
    return;
  }
  // The listeners receive this object as their context, so it must stay at the same address until
  // the destructor clears them. They are set before any load so that events of the attach are seen
  // too.
  nQVOSLObserver::setPackageEventListener(&tFramework::onPackageEvent, this);
  nQVOSLObserver::setLogEventListener(&tFramework::onLogEvent, this);
}

tFramework::~tFramework() {
  // Unloading comes first, while the listeners are still in place, so the events of the detach are
  // recorded and printed. Clearing them afterwards keeps later events from reaching a destroyed
  // object.
  unload();
  nQVOSLObserver::setPackageEventListener(nullptr, nullptr);
  if (_showPackage) nQVOSLObserver::setLogEventListener(nullptr, nullptr);
}

// The package event log is told of event 0 before the callback receives it,
// which is the moment to start watching the callback.
void tFramework::onPackageEvent(void* context, int32_t event, const char*, const char*, const char*,
                                tPackageCallback callback) {
  tFramework* self = static_cast<tFramework*>(context);
  // The log entry is added before the callback is watched, so it stands ahead of the delivery it
  // announces.
  self->_journal.append(kJournalPackageLog, event);
  // The flag holds what arm returned, so a failed attempt is tried again at the next event, while
  // a successful one is not repeated.
  if (!self->_traced) {
    self->_traced = tPackageCallbackTracer::arm(reinterpret_cast<void*>(callback), self->_journal);
  }
  // Watching ends here, while the module's code is still present. Load and unload use forget()
  // instead, because by then the code is gone.
  if (event == kLastPackageEvent) {
    tPackageCallbackTracer::disarm();
    self->_traced = false;
  }
}

void tFramework::ignorePackageEvent(void*, int32_t, const char*, const char*, const char*,
                                    tPackageCallback) {}

void tFramework::onLogEvent(void* context, const char* component, const char* location,
                            int32_t level, const char* text, const char* message) {
  tFramework* self = static_cast<tFramework*>(context);
  self->_messages.push_back({component, location, text, message, level});
  // For messages the journal's number is an index into _messages, not an event: the third message
  // is recorded as 2. Entries must therefore not be removed from that list while the journal still
  // refers to them.
  self->_journal.append(kJournalMessage, static_cast<int32_t>(self->_messages.size() - 1));
}

bool tFramework::load(const std::string& path) {
  // Only the file name is shown, with either slash accepted: "out/module.dll" becomes
  // "module.dll", and a path without a slash is shown whole.
  const std::string::size_type slash = path.find_last_of("/\\");
  _report.note("loading " + (slash == std::string::npos ? path : path.substr(slash + 1)));
  const bool loaded = _module.load(path);
  if (!loaded && _traced) {
    // The refused module is gone with its code; nothing is left to restore.
    tPackageCallbackTracer::forget();
    _traced = false;
  }
  // Printing the journal before the outcome keeps the attach events ahead of the "loaded" or error
  // line.
  flush();
  if (!loaded) {
    _report.line({{"error", _module.error()}}, "error: " + _module.error());
  } else {
    _report.note("loaded");
  }
  return loaded;
}

void tFramework::unload() {
  // This makes a second call harmless, such as the destructor's after an explicit unload.
  if (!_module.isLoaded()) return;
  _report.note("unloading");
  _module.unload();
  // The flag is still set only if the last package event never arrived to end the watching.
  if (_traced) {
    tPackageCallbackTracer::forget();
    _traced = false;
  }
  flush();
  _report.note("unloaded");
}

void tFramework::runThread() {
  HANDLE thread = CreateThread(nullptr, 0, idleThread, nullptr, 0, nullptr);
  if (thread == nullptr) {
    _report.line({{"error", "the thread could not be started"}},
                 "error: the thread could not be started");
    return;
  }
  // Waiting for the thread to end lets its end be recorded before flush prints. It also keeps
  // threads from overlapping when the caller starts several in a row.
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  flush();
}

nQVKOM100::tObject* tFramework::create(const char* className, int32_t& status) {
  nQVKOM100::tClassImplementation* registration = nQVKOM100::tClassImplementation::find(className);
  if (registration == nullptr) {
    const std::string message = std::string("no class is registered as ") + className;
    _report.line({{"error", message}}, "error: " + message);
    return nullptr;
  }
  // A registered class may still yield no object; the note then ends in ": none", and the caller
  // has to check for null.
  nQVKOM100::tObject* object = registration->createInstance(status);
  _report.note(std::string("created ") + className + (object == nullptr ? ": none" : ""));
  return object;
}

void tFramework::destroy(const char* className, nQVKOM100::tObject* object, int32_t& status) {
  nQVKOM100::tClassImplementation* registration = nQVKOM100::tClassImplementation::find(className);
  // Nothing is reported here and the status stays as the caller set it.
  if (registration == nullptr || object == nullptr) return;
  registration->destroyInstance(object, status);
  _report.note(std::string("destroyed ") + className);
}

void tFramework::flush() {
  // _printed survives between calls, so each entry is printed once. If five entries were printed
  // and three more arrived, the next flush starts at index 5 and ends after index 7.
  for (; _printed < _journal.size(); ++_printed) {
    const tJournalEntry& entry = _journal.at(_printed);
    std::ostringstream text;
    switch (entry.kind) {
      case kJournalPackageLog:
        text << "package event log: event " << entry.event;
        _report.line({{"log", entry.event}}, text.str());
        break;
      case kJournalDelivery:
        text << "package callback receives event " << entry.event;
        _report.line({{"event", entry.event}}, text.str());
        break;
      case kJournalMessage: {
        // Here entry.event is the index stored by onLogEvent, which leads back to the full
        // message.
        const tLoggedMessage& logged = _messages[static_cast<std::size_t>(entry.event)];
        text << "event logger: " << logged.component << " " << logged.location << "level "
             << logged.level << ": " << logged.message;
        std::string shown = text.str();
        while (!shown.empty() && shown.back() == '\n') shown.pop_back();
        _report.line({{"message",
                       {{"component", logged.component},
                        {"location", logged.location},
                        {"level", logged.level},
                        {"text", logged.text},
                        {"message", logged.message}}}},
                     shown);
        break;
      }
    }
  }
  // Lost entries are reported after the ones that were kept, so a reader knows that the list above
  // is incomplete.
  if (_journal.dropped() > 0) {
    _report.line({{"error", "journal full: events were dropped"}},
                 "error: journal full: events were dropped");
  }
}

}  // namespace nQVHost
