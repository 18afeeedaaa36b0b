#include "source/t7730Initializer.h"

#include <cstring>
#include <new>

#include "ini/ini.h"
#include "platform/qvhub/tGrowableControlParameterBlock.h"
#include "platform/qvkom/tGUID.h"
#include "platform/qvosl/qvoslServices.h"
#include "platform/qvslotmap/qvSlotMap.h"
#include "platform/win/qvWindows.h"
#include "source/komGlue.h"
#include "systemFile/driverRequests.h"
#include "systemFile/systemFileRule.h"

namespace nQV7730 {

QV7730_DEFINE_OBJECT_MODEL_MEMBERS(t7730Initializer, nQVDRV100::iDriverInitializer)

namespace {

using namespace nQVSystemFile;

const char kComponentName[] = "qv7730u";
const char kSourceFile[] = ".\\source\\t7730Initializer";

const uint32_t kWindowsDirectoryCapacity = 260;
// Roomier than the longest name (kLongestSectionName), as the hook always had it.
const uint32_t kSectionNameCapacity = 100;
static_assert(kSectionNameCapacity > kLongestSectionName, "the section name must fit");

// The first error stays: nothing is recorded over a negative code.
void recordError(nQVDIAG100::tStatus2& status, int32_t code, uint32_t line) {
  if (status.statusCode < 0) return;
  status._allocateImplementationObject(code, kComponentName, kSourceFile, line, nullptr);
}

}  // namespace

// Everything made here is released before the call returns. Only the entry
// tests the status: every later step is made in any case and does nothing of
// its own once the status holds an error, so the block then stays empty and
// no request is performed.
void t7730Initializer::initialize(nQVDRV100::tDriverProxy& driver, nQVDIAG100::tStatus2& status) {
  if (status.statusCode < 0) return;

  const nQVKOM100::tGUID device(driver.getDeviceGUID(status));
  const int32_t chassisNumber = nQVSLOTMAP_2_3::getChassisNumber(device, status.statusCode);
  const std::string addressInfo = lookupAddressInfo(chassisNumber, status);

  // The block's fields in the order of tInitializeField.
  nQVDRV100::tGrowableControlParameterBlock block(status);
  block.writeString(addressInfo, status.statusCode);
  block.writeU32(static_cast<uint32_t>(chassisNumber), status.statusCode);
  driver.control(kInitializeRequest, &block, nullptr, status);
}

// The file is read whatever the status holds; an error found here is only
// recorded over a status without one.
std::string t7730Initializer::lookupAddressInfo(int32_t chassisNumber,
                                                nQVDIAG100::tStatus2& status) {
  tIniDocument* document = iniCreateDocument();  // null fails the load below
  std::string path;
  buildSystemFilePath(path);
  if (iniLoadFile(document, path.c_str()) < 0) {
    recordError(status, kErrNotLoaded, kLineNotLoaded);
    iniDisposeDocument(document);
    return std::string();
  }

  char sectionName[kSectionNameCapacity];
  oslSPrintf(sectionName, kSectionFormat, static_cast<uint32_t>(chassisNumber));
  tIniSection* section = iniFindSection(document, sectionName);
  tIniItem* item =
      section == nullptr ? nullptr : iniFindItem(section, document->caseSensitive, kAddressKey);
  if (item == nullptr || item->value == nullptr) {
    recordError(status, kErrAddressMissing, kLineAddressMissing);
    iniDisposeDocument(document);
    return std::string();
  }

  // The value dies with the document, so it is copied first. A copy that
  // memory cannot hold counts as an empty value.
  std::string value;
  try {
    value = item->value;
  } catch (const std::bad_alloc&) {
    value.clear();
  }
  iniDisposeDocument(document);

  value.erase(sentAddressLength(value.c_str()));  // in place: nothing to allocate
  return value;
}

void t7730Initializer::buildSystemFilePath(std::string& path) {
  char directory[kWindowsDirectoryCapacity];
  std::memset(directory, 0, sizeof directory);
  if (GetWindowsDirectoryA(directory, kWindowsDirectoryCapacity) == 0) directory[0] = '\0';
  directory[kWindowsDirectoryCapacity - 1] = '\0';

  // A drive root ends in a backslash already; one separator is enough.
  std::size_t length = std::strlen(directory);
  if (length > 0 && directory[length - 1] == '\\') --length;

  // A path that memory cannot hold stays empty; the load then finds no file.
  try {
    // A backslash and the file name, grown in one step as one text would be.
    const std::size_t nameLength = std::strlen(kFileName);
    path.assign(directory, length);
    path.append(1 + nameLength, '\\');
    path.replace(length + 1, nameLength, kFileName);
  } catch (const std::bad_alloc&) {
    path.clear();
  }
}

}  // namespace nQV7730
