#include "host/tReport.h"

#include <sstream>

namespace nQVHost {

void tReport::line(const nlohmann::ordered_json& object, const std::string& text) {
  if (_json) {
    // Text from files may be any bytes; invalid UTF-8 becomes U+FFFD.
    _out << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  } else {
    _out << text << '\n';
  }
  _out.flush();
}

void tReport::note(const std::string& text) {
  if (!_json) {
    _out << text << '\n';
    _out.flush();
  }
}

void tReport::error(const std::string& text) { line({{"error", text}}, "error: " + text); }

void tReport::outOfMemory() {
  _out << (_json ? "{\"error\":\"out of memory\"}\n" : "error: out of memory\n");
  _out.flush();
}

void tReport::packageLog(int32_t event) {
  line({{"log", event}}, "package event log: event " + std::to_string(event));
}

void tReport::delivery(int32_t event) {
  line({{"event", event}}, "package callback receives event " + std::to_string(event));
}

void tReport::message(const tLoggedMessage& logged) {
  std::ostringstream text;
  text << "event logger: " << logged.component << " " << logged.location << "level " << logged.level
       << ": " << logged.message;
  std::string shown = text.str();
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  line({{"message",
         {{"component", logged.component},
          {"location", logged.location},
          {"level", logged.level},
          {"text", logged.text},
          {"message", logged.message}}}},
       shown);
}

nlohmann::ordered_json blockValues(const nQVDRV100::iControlParameterBlock* block) {
  if (block == nullptr) return nullptr;
  nlohmann::ordered_json values = nlohmann::ordered_json::array();
  for (uint32_t i = 0; i < block->getValueCount(); ++i) {
    if (block->getValueKind(i) == nQVDRV100::kControlValueString) {
      values.push_back({{"string", block->getString(i)}});
    } else {
      values.push_back({{"u32", block->getU32(i)}});
    }
  }
  return values;
}

namespace {

std::string describeBlock(const nlohmann::ordered_json& values) {
  if (values.is_null()) return "none";
  std::ostringstream text;
  text << "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text << ", ";
    const nlohmann::ordered_json& value = values[i];
    if (value.contains("string")) {
      text << "string "
           << value["string"].dump(-1, ' ', false,
                                   nlohmann::ordered_json::error_handler_t::replace);
    } else {
      text << "u32 " << value["u32"].get<uint32_t>();
    }
  }
  text << "]";
  return text.str();
}

}  // namespace

void tReport::request(uint32_t request, const nQVDRV100::iControlParameterBlock* input,
                      const nQVDRV100::iControlParameterBlock* output) {
  const nlohmann::ordered_json in = blockValues(input);
  const nlohmann::ordered_json out = blockValues(output);
  std::ostringstream text;
  text << "driver performs request " << request << ": input " << describeBlock(in) << ", output "
       << describeBlock(out);
  line({{"request", request}, {"input", in}, {"output", out}}, text.str());
}

void tReport::status(const nQVDIAG100::tStatus2& status) {
  const bool located = status.getComponent()[0] != '\0' || status.getFile()[0] != '\0';
  nlohmann::ordered_json object = {{"status", status.statusCode}};
  object["component"] =
      located ? nlohmann::ordered_json(status.getComponent()) : nlohmann::ordered_json(nullptr);
  object["file"] =
      located ? nlohmann::ordered_json(status.getFile()) : nlohmann::ordered_json(nullptr);
  object["line"] =
      located ? nlohmann::ordered_json(status.getLine()) : nlohmann::ordered_json(nullptr);
  std::ostringstream text;
  text << "status " << status.statusCode;
  if (located) {
    text << " (" << status.getComponent() << ", " << status.getFile() << ", line "
         << status.getLine() << ")";
  }
  line(object, text.str());
}

void tReport::status(int32_t code) { line({{"status", code}}, "status " + std::to_string(code)); }

void tReport::trace(const char* component, uint32_t line, const char* file, const char* message) {
  std::ostringstream text;
  text << "trace: " << component << " line " << line << " " << file << ": " << message;
  this->line(
      {{"trace", {{"component", component}, {"line", line}, {"file", file}, {"message", message}}}},
      text.str());
}

void tReport::versions(const char* current, const char* oldest, int32_t status) {
  line({{"version", {{"current", current}, {"oldest", oldest}, {"status", status}}}},
       std::string("module serves versions ") + oldest + " - " + current +
           "; version check status " + std::to_string(status));
}

}  // namespace nQVHost
