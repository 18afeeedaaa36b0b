// A module for the loader test. Its static object stands for the runtime's
// start-up and exit handlers; its DllMain records every notification.
#include "platform/win/qvWindows.h"
#include "tests/platform/probeJournal.h"

namespace {

const std::string kProbe = QV_PROBE_NAME;

struct tStaticProbe {
  tStaticProbe() { probeJournalAdd(kProbe + ":construct"); }
  ~tStaticProbe() { probeJournalAdd(kProbe + ":destruct"); }
} gStaticProbe;

}  // namespace

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason,
                                                               LPVOID /*reserved*/) {
  switch (reason) {
    case DLL_PROCESS_ATTACH: {
      probeJournalAdd(kProbe + ":attach");
      char path[MAX_PATH] = "";
      GetModuleFileNameA(instance, path, MAX_PATH);
      probeJournalSetAttachView(kProbe, instance, path);
      return probeJournalRefuses(kProbe) ? FALSE : TRUE;
    }
    case DLL_PROCESS_DETACH:
      probeJournalAdd(kProbe + ":detach");
      return TRUE;
    case DLL_THREAD_ATTACH:
      probeJournalAdd(kProbe + ":thread-attach");
      return TRUE;
    case DLL_THREAD_DETACH:
      probeJournalAdd(kProbe + ":thread-detach");
      return TRUE;
  }
  return TRUE;
}
