#include "host/framework/tPackageCallbackTracer.h"

#include <cstring>

#include "host/framework/tJournal.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#endif

namespace nQVHost {

namespace {

const uint8_t kBreakpointInstruction = 0xCC;
const uint32_t kTrapFlag = 0x100;

uint8_t* gTarget = nullptr;
uint8_t gOriginal = 0;
tJournal* gJournal = nullptr;
// Set between a breakpoint and the single step that follows it, on the
// thread that hit it.
thread_local bool gStepping = false;

void writeCode(uint8_t value) {
  *gTarget = value;
#if defined(_WIN32)
  FlushInstructionCache(GetCurrentProcess(), gTarget, 1);
#endif
}

bool makeWritable(uint8_t* address) {
#if defined(_WIN32)
  DWORD old = 0;
  return VirtualProtect(address, 1, PAGE_EXECUTE_READWRITE, &old) != 0;
#else
  const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  void* page = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(address) & ~(pageSize - 1));
  return mprotect(page, pageSize, PROT_READ | PROT_WRITE | PROT_EXEC) == 0;
#endif
}

// Both handlers do the same two things: on the breakpoint, note the event,
// put the instruction back and step over it; after the step, set the
// breakpoint again.
#if defined(_WIN32)
LONG CALLBACK onException(EXCEPTION_POINTERS* pointers) {
  EXCEPTION_RECORD* record = pointers->ExceptionRecord;
  CONTEXT* context = pointers->ContextRecord;
  if (record->ExceptionCode == EXCEPTION_SINGLE_STEP && gStepping) {
    gStepping = false;
    if (gTarget != nullptr) writeCode(kBreakpointInstruction);
    context->EFlags &= ~kTrapFlag;
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  if (record->ExceptionCode == EXCEPTION_BREAKPOINT && gTarget != nullptr &&
      (record->ExceptionAddress == gTarget ||
       reinterpret_cast<uint8_t*>(context->Eip) == gTarget + 1)) {
    // At the callback's first instruction the event is the first argument.
    const int32_t event = *reinterpret_cast<const int32_t*>(context->Esp + 4);
    gJournal->append(kJournalDelivery, event);
    writeCode(gOriginal);
    context->Eip = reinterpret_cast<DWORD>(gTarget);
    context->EFlags |= kTrapFlag;
    gStepping = true;
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

bool installHandler() { return AddVectoredExceptionHandler(1, onException) != nullptr; }
#else
void onTrap(int, siginfo_t*, void* rawContext) {
  ucontext_t* context = static_cast<ucontext_t*>(rawContext);
  greg_t& ip = context->uc_mcontext.gregs[REG_RIP];
  greg_t& flags = context->uc_mcontext.gregs[REG_EFL];
  if (gStepping) {
    gStepping = false;
    if (gTarget != nullptr) writeCode(kBreakpointInstruction);
    flags &= ~static_cast<greg_t>(kTrapFlag);
    return;
  }
  if (gTarget != nullptr && reinterpret_cast<uint8_t*>(ip) == gTarget + 1) {
    gJournal->append(kJournalDelivery, static_cast<int32_t>(context->uc_mcontext.gregs[REG_RDI]));
    writeCode(gOriginal);
    ip = reinterpret_cast<greg_t>(gTarget);
    flags |= static_cast<greg_t>(kTrapFlag);
    gStepping = true;
    return;
  }
  // A trap that is not ours: let it end the process as it would have.
  signal(SIGTRAP, SIG_DFL);
}

bool installHandler() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = onTrap;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGTRAP, &action, nullptr) == 0;
}
#endif

}  // namespace

bool tPackageCallbackTracer::arm(void* callback, tJournal& journal) {
  uint8_t* target = static_cast<uint8_t*>(callback);
  if (target == nullptr) return false;
  if (target == gTarget) return true;
  if (gTarget != nullptr) disarm();
  static const bool installed = installHandler();
  if (!installed || !makeWritable(target)) return false;
  gJournal = &journal;
  gOriginal = *target;
  gTarget = target;
  writeCode(kBreakpointInstruction);
  return true;
}

void tPackageCallbackTracer::disarm() {
  if (gTarget == nullptr) return;
  writeCode(gOriginal);
  gTarget = nullptr;
}

void tPackageCallbackTracer::forget() { gTarget = nullptr; }

}  // namespace nQVHost
