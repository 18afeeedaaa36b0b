#include <sstream>

#include "host/hostCommands.h"
#include "host/tCommandLine.h"
#include "host/tFramework.h"
#include "platform/qvdiag/qvdiagObserver.h"

namespace nQVHost {

namespace {

void onTraceRecord(void* context, const nQVDIAGObserver::tTraceRecord& record) {
  std::ostringstream text;
  text << "trace: " << record.component << " line " << record.line << " " << record.file << ": "
       << record.message;
  static_cast<tReport*>(context)->line({{"trace",
                                         {{"component", record.component},
                                          {"line", record.line},
                                          {"file", record.file},
                                          {"message", record.message}}}},
                                       text.str());
}

}  // namespace

int runVersion(const tArguments& arguments, std::ostream& out, std::ostream& err) {
  tCommandLine line("version", out, err);
  if (!line.parse(arguments, {"--upper", "--lower", "--name", "--status"}, {})) return kExitUsage;
  tOptions& options = line.options();
  if (!options.has("--upper") || !options.has("--lower")) {
    return line.usageError("--upper and --lower are required");
  }
  uint32_t upper = 0;
  uint32_t lower = 0;
  int32_t status = 0;
  if (!options.unsignedNumber("--upper", 0, upper) ||
      !options.unsignedNumber("--lower", 0, lower) ||
      !options.signedNumber("--status", 0, status)) {
    return line.usageError(options.error());
  }
  const std::string name = options.text("--name", "");

  tFramework framework(line.report(), false);
  if (!framework.load(line.modulePath())) return kExitFailure;
  tModule::tVersionCheck compareVersion = framework.module().compareVersion();
  if (compareVersion == nullptr) {
    line.report().line({{"error", "the module exports no compareVersion"}},
                       "error: the module exports no compareVersion");
    return kExitFailure;
  }

  nQVDIAGObserver::setTraceRecordListener(onTraceRecord, &line.report());
  compareVersion(tSSVersion(upper), tSSVersion(lower), status,
                 options.has("--name") ? name.c_str() : nullptr);
  nQVDIAGObserver::setTraceRecordListener(nullptr, nullptr);

  line.report().line({{"status", status}}, "status " + std::to_string(status));
  framework.unload();
  return kExitSuccess;
}

}  // namespace nQVHost
