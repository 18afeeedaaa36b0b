// Watches a module's package from outside while it is loaded, run and
// unloaded: each package event log call and each delivery to the package
// callback go to a journal in the order they happen, with the calls of the
// platform's event logger among them. Deliveries are seen through the
// callback tracer, armed at the first log call, which names the callback.
// The harness and the tests watch modules with it.
//
// The listeners are called from inside the module: nothing they do may throw
// into it, so a message that cannot be kept for want of memory is counted as
// lost instead.
#pragma once
#include <cstdint>
#include <vector>

#include "host/framework/tJournal.h"
#include "host/output/tLoggedMessage.h"
#include "platform/qvosl/qvoslServices.h"

namespace nQVHost {

class tPackageWatch {
 public:
  // Called after each package event log call has been journaled; must not
  // throw.
  typedef void (*tFollower)(void* context);

  // Without watching, the package event log is only kept quiet and the
  // event logger keeps writing to stderr.
  explicit tPackageWatch(bool watching);
  ~tPackageWatch();

  void follow(tFollower follower, void* context);
  // The module has been unloaded, or refused to load: its code is gone, so
  // the tracer lets go of it without restoring anything.
  void moduleGone();

  const tJournal& journal() const { return _journal; }
  // A message entry's event is its index here.
  const std::vector<tLoggedMessage>& messages() const { return _messages; }
  uint32_t lostMessages() const { return _lostMessages; }

 private:
  tPackageWatch(const tPackageWatch&) = delete;
  tPackageWatch& operator=(const tPackageWatch&) = delete;

  static void onPackageEvent(void* context, int32_t event, const char* moduleFileName,
                             const char* buildText, const char* packageName,
                             tPackageCallback callback);
  static void ignorePackageEvent(void* context, int32_t event, const char* moduleFileName,
                                 const char* buildText, const char* packageName,
                                 tPackageCallback callback);
  static void onLogEvent(void* context, const char* component, const char* location, int32_t level,
                         const char* text, const char* message);

  bool _watching;
  bool _traced;
  tJournal _journal;
  std::vector<tLoggedMessage> _messages;
  uint32_t _lostMessages;
  tFollower _follower;
  void* _followerContext;
};

}  // namespace nQVHost
