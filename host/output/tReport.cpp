/*
 * Turns what the harness observes into output, each report as text for people or, when the JSON
 * flag is set, as a compact JSON object. The public methods build a complete string first and hand
 * it to one private writer, which adds the newline and flushes. The fixed out-of-memory text is
 * the exception and goes straight to the stream. JSON objects are created with their exact member
 * count, so a new member needs a larger count too.
 */
#include "host/output/tReport.h"

#include <string>

#include "host/output/tJsonLine.h"

namespace nQVHost {

// Lines are joined as strings, not in string streams: a stream keeps quiet
// when memory runs out and would print half a line.
namespace {

// A block's values in write order: [{"string": ...}, {"u32": ...}] or null.
void writeBlock(tJson& place, const nQVDRV100::iControlParameterBlock* block) {
  // The place arrives as a fresh null member, so returning here leaves "input" or "output" present
  // with the value null.
  if (block == nullptr) return;
  place = tJson::array();
  for (uint32_t i = 0; i < block->getValueCount(); ++i) {
    // The new element starts as null, which is what object() asserts before it makes an object of
    // it.
    place.emplace_back();
    tJson& value = tJsonLine::object(place.back(), 1);
    // Any kind other than string is read as a u32, here and in describeBlock, so a new value kind
    // needs a branch in both.
    if (block->getValueKind(i) == nQVDRV100::kControlValueString) {
      value["string"] = block->getString(i);
    } else {
      value["u32"] = block->getU32(i);
    }
  }
}

// A line of one member with a scalar value.
template <typename tValue>
std::string oneMember(const char* key, const tValue& value) {
  tJsonLine line(1);
  // Indexing a missing key adds it, which uses up the one member of room reserved above.
  line.root()[key] = value;
  return line.text();
}

// The same for people: [string "...", u32 N] or none.
std::string describeBlock(const nQVDRV100::iControlParameterBlock* block) {
  if (block == nullptr) return "none";
  std::string text = "[";
  for (uint32_t i = 0; i < block->getValueCount(); ++i) {
    if (i > 0) text += ", ";
    if (block->getValueKind(i) == nQVDRV100::kControlValueString) {
      // jsonString adds quotes and escapes, so a quote or newline inside a value cannot split the
      // line or blur where the value ends.
      text += "string " + jsonString(block->getString(i));
    } else {
      text += "u32 " + std::to_string(block->getU32(i));
    }
  }
  return text + "]";
}

}  // namespace

void tReport::write(const std::string& line) {
  _out << line << '\n';
  // Flushing each line keeps what was printed so far even if the process ends abruptly afterwards.
  _out.flush();
}

void tReport::note(const std::string& text) {
  if (!_writesJson) write(text);
}

void tReport::error(const std::string& text) {
  if (_writesJson) {
    write(oneMember("error", text));
  } else {
    write("error: " + text);
  }
}

// The one line not made with nlohmann: a value would need the memory that
// has just run out, so the line is fixed text.
void tReport::outOfMemory() {
  // The text carries its own newline because write() takes a std::string, and building one may
  // need memory.
  _out << (_writesJson ? "{\"error\":\"out of memory\"}\n" : "error: out of memory\n");
  _out.flush();
}

void tReport::packageLog(int32_t event) {
  if (_writesJson) {
    write(oneMember("log", event));
  } else {
    write("package event log: event " + std::to_string(event));
  }
}

void tReport::delivery(int32_t event) {
  if (_writesJson) {
    write(oneMember("event", event));
  } else {
    write("package callback receives event " + std::to_string(event));
  }
}

void tReport::message(const tLoggedMessage& logged) {
  if (_writesJson) {
    tJsonLine line(1);
    // Indexing creates "message" as null and object() turns it into an object in place, with room
    // for the five members set below.
    tJson& message = tJsonLine::object(line.root()["message"], 5);
    message["component"] = logged.component;
    message["location"] = logged.location;
    message["level"] = logged.level;
    message["text"] = logged.text;
    message["message"] = logged.message;
    write(line.text());
    return;
  }
  // The text form shows only the formatted message and leaves out the raw text. Trailing newlines
  // are trimmed because write() adds one: "ready\n\n" is printed as "ready" on a single line.
  std::string shown = "event logger: " + logged.component + " " + logged.location + "level " +
                      std::to_string(logged.level) + ": " + logged.message;
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  write(shown);
}

void tReport::request(uint32_t request, const nQVDRV100::iControlParameterBlock* input,
                      const nQVDRV100::iControlParameterBlock* output) {
  if (_writesJson) {
    tJsonLine line(3);
    tJson& root = line.root();
    root["request"] = request;
    // A null block gives null and a block without values gives [], so a reader can tell the two
    // apart.
    writeBlock(root["input"], input);
    writeBlock(root["output"], output);
    write(line.text());
    return;
  }
  write("driver performs request " + std::to_string(request) + ": input " + describeBlock(input) +
        ", output " + describeBlock(output));
}

void tReport::status(const nQVDIAG100::tStatus2& status) {
  // Either a component or a file is enough to count as located. Only the first character is looked
  // at, so both getters must return a terminated string and not null.
  const bool located = status.getComponent()[0] != '\0' || status.getFile()[0] != '\0';
  if (_writesJson) {
    tJsonLine line(4);
    tJson& root = line.root();
    root["status"] = status.statusCode;
    if (located) {
      root["component"] = status.getComponent();
      root["file"] = status.getFile();
      root["line"] = status.getLine();
    } else {
      // The keys stay present as null, so the JSON object has the same four members whether or not
      // a location is known.
      root["component"] = nullptr;
      root["file"] = nullptr;
      root["line"] = nullptr;
    }
    write(line.text());
    return;
  }
  std::string text = "status " + std::to_string(status.statusCode);
  if (located) {
    // The explicit std::string starts the chain, since two plain character pointers cannot be
    // added.
    text += std::string(" (") + status.getComponent() + ", " + status.getFile() + ", line " +
            std::to_string(status.getLine()) + ")";
  }
  write(text);
}

void tReport::status(int32_t code) {
  if (_writesJson) {
    write(oneMember("status", code));
  } else {
    write("status " + std::to_string(code));
  }
}

void tReport::trace(const char* component, uint32_t line, const char* file, const char* message) {
  if (_writesJson) {
    tJsonLine json(1);
    // The record is nested under "trace", which lets a reader tell lines apart by their outer key.
    tJson& trace = tJsonLine::object(json.root()["trace"], 4);
    trace["component"] = component;
    trace["line"] = line;
    trace["file"] = file;
    trace["message"] = message;
    write(json.text());
    return;
  }
  write(std::string("trace: ") + component + " line " + std::to_string(line) + " " + file + ": " +
        message);
}

void tReport::versions(const char* current, const char* oldest, int32_t status) {
  if (_writesJson) {
    tJsonLine line(1);
    tJson& version = tJsonLine::object(line.root()["version"], 3);
    version["current"] = current;
    version["oldest"] = oldest;
    version["status"] = status;
    write(line.text());
    return;
  }
  // The text reads as a range, oldest first, while the JSON form names both ends.
  write(std::string("module serves versions ") + oldest + " - " + current +
        "; version check status " + std::to_string(status));
}

}  // namespace nQVHost
