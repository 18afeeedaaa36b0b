#include "tools/qvini/qviniLoad.h"

#include <cstdio>

#include "ini/ini.h"
#if !defined(_WIN32)
#include "platform/win/qvwinObserver.h"
#endif

namespace nQVIni {

namespace {

tIniDocumentOwner createDocument(const tQviniOptions& options) {
  tIniDocumentOwner document(iniCreateDocument());
  if (document) {
    document->flags = options.flags;
    document->mergeDuplicateSections = options.noMerge ? 0 : 1;
    document->caseSensitive = options.caseSensitive ? 1 : 0;
  }
  return document;
}

// The path a user typed names a file as this system reads it: natively the
// Windows layer leaves it as it is during the load ("c:colon.ini",
// "back\slash.ini"), while the component's own Windows paths, in a program
// that also loads the component, are mapped onto the host as before.
class tPathsAsTyped {
 public:
#if defined(_WIN32)
  // Windows reads the path as typed; the guard has nothing to do.
  tPathsAsTyped() {}  // NOLINT(modernize-use-equals-default): not unused
#else
  tPathsAsTyped() : _mapped(nQVWINObserver::setPathsMapped(false)) {}
  ~tPathsAsTyped() { nQVWINObserver::setPathsMapped(_mapped); }

 private:
  bool _mapped;
#endif
};

}  // namespace

tLoadedDocument loadDocument(const tQviniOptions& options) {
  tIniDocumentOwner document = createDocument(options);
  const tPathsAsTyped asTyped;
  // Without a document the load reports -12 itself.
  const int32_t result = iniLoadFile(document.get(), options.positional[0].c_str());
  return {std::move(document), result};
}

tLoadedDocument loadObserved(const tQviniOptions& options, const std::string& path,
                             const tIniObserver* observer) {
  tIniDocumentOwner document = createDocument(options);
  const tPathsAsTyped asTyped;
  const int32_t result = path == kStandardInput
                             ? iniLoadInput(document.get(), stdin, observer)
                             : iniLoadFileObserved(document.get(), path.c_str(), observer);
  return {std::move(document), result};
}

}  // namespace nQVIni
