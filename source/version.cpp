// The component's version range and the check of a desired range against
// it. Versions compare as whole unsigned words. The numbers come from
// cmake/qvVersion.cmake, the one place the version lives.
#include "source/version.h"

#include <cstdint>

#include "objects/codegen/qv7730/versionNumbers.h"
#include "platform/qvdiag/qvdiagChecks.h"
#include "platform/qvdiag/tTrace.h"
#include "platform/qvosl/tSSVersion.h"

namespace nQV7730 {

namespace {

const uint32_t kCurrentVersion = QV7730_VERSION_CURRENT;
const uint32_t kOldestCompatibleVersion = QV7730_VERSION_OLDEST;

const int32_t kVersionRangeInverted = -50000;
const int32_t kVersionRangeTooOld = -50253;
const int32_t kVersionRangeTooNew = -50252;

const char kComponentName[] = "qv7730u";
// The checks and traces have always named the generated file these
// functions came from; callers match on that name.
const char kSourceFile[] = "objects\\codegen\\qv7730\\version";
const char kCheckCategory[] = "warning";
const char kCheckText[] = "CHECK(oslStatusIsNonfatal(status))";
const uint32_t kLineWithoutName = 107;
const uint32_t kLineWithName = 119;
const uint32_t kTraceNumber = 105;
const nQVDIAG100::tTraceType kTraceType = 0;
// The arguments after the status are four texts, the lower bound of each range before its upper
// one. The variant with a name takes that name between the status and the ranges, so each format
// needs its own putf call.
const char kMessageWithoutName[] =
    "version check failed with status = %d. The calling component desires the range %s - %s "
    "however the installed range is %s - %s";
const char kMessageWithName[] =
    "version check failed with status = %d. Component '%s' desires the range %s - %s "
    "however the installed range is %s - %s";

// Passes when the desired range shares at least one version with the installed one. Both arguments
// are plain words with the upper bound first, so swapping them still compiles. The inverted case
// is tested first, so the two later tests can rely on lower <= upper. Were the installed range 10
// to 20, a desired 5 to 10 would pass, 5 to 9 would give -50253 and 21 to 30 would give -50252.
int32_t testRange(uint32_t upper, uint32_t lower) {
  if (upper < lower) return kVersionRangeInverted;
  if (upper < kOldestCompatibleVersion) return kVersionRangeTooOld;
  if (lower > kCurrentVersion) return kVersionRangeTooNew;
  return 0;
}

// Only reports: the status comes by value, so nothing here changes what the caller of
// compareVersion receives.
void reportFailedCheck(const tSSVersion& upper, const tSSVersion& lower, int32_t status,
                       const char* name) {
  char lowerText[tSSVersion::kTextCapacity];
  char upperText[tSSVersion::kTextCapacity];
  char oldestText[tSSVersion::kTextCapacity];
  char currentText[tSSVersion::kTextCapacity];
  lower.toString(lowerText);
  upper.toString(upperText);
  tSSVersion(kOldestCompatibleVersion).toString(oldestText);
  tSSVersion(kCurrentVersion).toString(currentText);

  // A null name selects both this line number and the message further down, so the two conditions
  // must stay in step.
  const uint32_t line = name == nullptr ? kLineWithoutName : kLineWithName;
  const tSSVersion noVersion(0);
  // When evalCheck declines, neither the notification nor the trace happens, yet the caller still
  // gets the error.
  if (!nQVDIAG100::evalCheck(kCheckCategory, kComponentName, noVersion, line, kSourceFile)) return;
  nQVDIAG100::notificationAction(kCheckCategory, kComponentName, noVersion, line, kSourceFile,
                                 kCheckText);
  nQVDIAG100::continuationAction(kCheckCategory, kComponentName, noVersion, line, kSourceFile);

  nQVDIAG100::tTrace& trace = nQVDIAG100::tTrace::getInstance(nullptr);
  trace.putPrefix(kComponentName, noVersion, line, kSourceFile, kTraceNumber, kTraceType);
  if (name == nullptr) {
    trace.putf(kMessageWithoutName, status, lowerText, upperText, oldestText, currentText);
  } else {
    trace.putf(kMessageWithName, status, name, lowerText, upperText, oldestText, currentText);
  }
  trace.endl();
}

}  // namespace

tSSVersion getCurrentVersion(int32_t&) { return tSSVersion(kCurrentVersion); }

tSSVersion getOldestCompatibleVersion(int32_t&) { return tSSVersion(kOldestCompatibleVersion); }

void compareVersion(const tSSVersion& upper, const tSSVersion& lower, int32_t& status,
                    const char* name) {
  if (status < 0) return;
  const int32_t result = testRange(upper.getPacked(), lower.getPacked());
  // A failed test replaces a positive status, but a passed one leaves it standing: 5 stays 5 on
  // success and becomes -50252 when the range is too new.
  if (status == 0 || result < 0) status = result;
  // Errors present on entry have already returned, so a negative status here can only come from
  // this test.
  if (status >= 0) return;
  reportFailedCheck(upper, lower, status, name);
}

}  // namespace nQV7730
