/*
 * Turns the observer's callbacks into journal entries and decides when the callback tracer is
 * armed. The first package event arms it, the last disarms it, and moduleGone drops it when the
 * code has vanished in between. The tracer and the listeners hold pointers into this object, so it
 * must outlive their use of it.
 */
#include "host/framework/tPackageWatch.h"

#include <new>

#include "host/framework/tPackageCallbackTracer.h"
#include "platform/qvosl/qvoslObserver.h"

namespace nQVHost {

namespace {

// The last event of a module's life: after it the code may go away.
const int32_t kLastPackageEvent = 1;

}  // namespace

tPackageWatch::tPackageWatch(bool watching)
    : _watching(watching),
      _traced(false),
      _lostMessages(0),
      _follower(nullptr),
      _followerContext(nullptr) {
  if (!_watching) {
    nQVOSLObserver::setPackageEventListener(&tPackageWatch::ignorePackageEvent, nullptr);
    return;
  }
  nQVOSLObserver::setPackageEventListener(&tPackageWatch::onPackageEvent, this);
  nQVOSLObserver::setLogEventListener(&tPackageWatch::onLogEvent, this);
}

tPackageWatch::~tPackageWatch() {
  // Comes first because the tracer appends to this object's journal. It restores no code, so the
  // module should be unloaded before the watch is destroyed.
  moduleGone();
  nQVOSLObserver::setPackageEventListener(nullptr, nullptr);
  // The log listener was set just in watching mode; otherwise there is nothing of ours to clear.
  if (_watching) nQVOSLObserver::setLogEventListener(nullptr, nullptr);
}

void tPackageWatch::follow(tFollower follower, void* context) {
  _follower = follower;
  _followerContext = context;
}

void tPackageWatch::moduleGone() {
  if (!_traced) return;
  tPackageCallbackTracer::forget();
  _traced = false;
}

// The package event log is told of event 0 before the callback receives it,
// which is the moment to start watching the callback.
void tPackageWatch::onPackageEvent(void* context, int32_t event, const char*, const char*,
                                   const char*, tPackageCallback callback) {
  tPackageWatch* self = static_cast<tPackageWatch*>(context);
  self->_journal.append(kJournalPackageLog, event);
  // When arming fails, _traced stays false and the next package event tries again.
  if (!self->_traced) {
    self->_traced = tPackageCallbackTracer::arm(reinterpret_cast<void*>(callback), self->_journal);
  }
  if (event == kLastPackageEvent) {
    // Puts the original byte back while the code is still mapped, and clearing _traced makes the
    // later moduleGone a no-op.
    tPackageCallbackTracer::disarm();
    self->_traced = false;
  }
  if (self->_follower != nullptr) self->_follower(self->_followerContext);
}

void tPackageWatch::ignorePackageEvent(void*, int32_t, const char*, const char*, const char*,
                                       tPackageCallback) {}

void tPackageWatch::onLogEvent(void* context, const char* component, const char* location,
                               int32_t level, const char* text, const char* message) {
  tPackageWatch* self = static_cast<tPackageWatch*>(context);
  try {
    self->_messages.push_back({component, location, text, message, level});
  } catch (const std::bad_alloc&) {
    ++self->_lostMessages;
    return;
  }
  // The message is stored first, so its index is valid once the entry appears: the first message
  // makes the size 1 and gets index 0. A lost message gets no entry.
  self->_journal.append(kJournalMessage, static_cast<int32_t>(self->_messages.size() - 1));
}

}  // namespace nQVHost
