/*
 * Turns the harness's events into output, each as plain text or as a JSON object, depending on
 * _json. Methods build the complete line in memory and hand it to write, which ends and flushes
 * it; outOfMemory instead sends fixed text straight to the stream. Parameter blocks have one
 * helper for each form, writeBlock for JSON and describeBlock for text.
 */
#include "host/tReport.h"

#include <string>

#include "host/tJsonLine.h"

namespace nQVHost {

// Lines are joined as strings, not in string streams: a stream keeps quiet
// when memory runs out and would print half a line.
namespace {

// A block's values in write order: [{"string": ...}, {"u32": ...}] or null.
void writeBlock(tJsonLine& json, const nQVDRV100::iControlParameterBlock* block) {
  // The caller has already written a key, so a missing block must still produce a value or the
  // object would be malformed.
  if (block == nullptr) {
    json.null();
    return;
  }
  json.beginArray();
  for (uint32_t i = 0; i < block->getValueCount(); ++i) {
    json.beginObject();
    // The kind decides which getter is used; whatever is not a string is read as a 32-bit number.
    if (block->getValueKind(i) == nQVDRV100::kControlValueString) {
      json.key("string").string(block->getString(i));
    } else {
      json.key("u32").number(block->getU32(i));
    }
    json.endObject();
  }
  json.endArray();
}

// The same for people: [string "...", u32 N] or none.
std::string describeBlock(const nQVDRV100::iControlParameterBlock* block) {
  if (block == nullptr) return "none";
  std::string text = "[";
  for (uint32_t i = 0; i < block->getValueCount(); ++i) {
    if (i > 0) text += ", ";
    if (block->getValueKind(i) == nQVDRV100::kControlValueString) {
      // Quoting keeps a value that itself contains ", " or "]" recognizable as one entry.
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
  // Flushing after each line hands it on before the next step runs, so a later crash in the
  // process does not take buffered lines with it.
  _out.flush();
}

void tReport::note(const std::string& text) {
  if (!_json) write(text);
}

void tReport::error(const std::string& text) {
  if (_json) {
    // The temporary lives until the end of the full expression, so the reference that text()
    // returns is still valid while write uses it.
    write(tJsonLine().beginObject().key("error").string(text).endObject().text());
  } else {
    write("error: " + text);
  }
}

void tReport::outOfMemory() {
  // Only literals are used here, because building a string could need the very memory that has
  // just run out.
  _out << (_json ? "{\"error\":\"out of memory\"}\n" : "error: out of memory\n");
  _out.flush();
}

void tReport::packageLog(int32_t event) {
  if (_json) {
    write(tJsonLine().beginObject().key("log").number(event).endObject().text());
  } else {
    write("package event log: event " + std::to_string(event));
  }
}

void tReport::delivery(int32_t event) {
  if (_json) {
    write(tJsonLine().beginObject().key("event").number(event).endObject().text());
  } else {
    write("package callback receives event " + std::to_string(event));
  }
}

void tReport::message(const tLoggedMessage& logged) {
  if (_json) {
    // The fields sit in an inner object, and both text and message are passed on unaltered,
    // trailing newlines included. The plain form below shows only message.
    write(tJsonLine()
              .beginObject()
              .key("message")
              .beginObject()
              .key("component")
              .string(logged.component)
              .key("location")
              .string(logged.location)
              .key("level")
              .number(logged.level)
              .key("text")
              .string(logged.text)
              .key("message")
              .string(logged.message)
              .endObject()
              .endObject()
              .text());
    return;
  }
  std::string shown = "event logger: " + logged.component + " " + logged.location + "level " +
                      std::to_string(logged.level) + ": " + logged.message;
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  // write adds the one newline that ends the line, so a message "done\n\n" does not leave blank
  // lines behind it. Newlines inside the message stay.
  write(shown);
}

void tReport::request(uint32_t request, const nQVDRV100::iControlParameterBlock* input,
                      const nQVDRV100::iControlParameterBlock* output) {
  if (_json) {
    tJsonLine json;
    // The builder is a named variable because writeBlock has to add its value to the same object
    // between two keys. Request 5 with no input and an output of one number 7 gives
    // {"request":5,"input":null,"output":[{"u32":7}]}.
    json.beginObject().key("request").number(request).key("input");
    writeBlock(json, input);
    json.key("output");
    writeBlock(json, output);
    write(json.endObject().text());
    return;
  }
  write("driver performs request " + std::to_string(request) + ": input " + describeBlock(input) +
        ", output " + describeBlock(output));
}

void tReport::status(const nQVDIAG100::tStatus2& status) {
  // Either text is enough to count as a location, so the other may be shown empty. Without both,
  // JSON keeps the three keys with null values, while the text form drops the parentheses.
  const bool located = status.getComponent()[0] != '\0' || status.getFile()[0] != '\0';
  if (_json) {
    tJsonLine json;
    json.beginObject().key("status").number(status.statusCode);
    json.key("component").textOrNull(located ? status.getComponent() : nullptr);
    json.key("file").textOrNull(located ? status.getFile() : nullptr);
    json.key("line");
    if (located) {
      json.number(status.getLine());
    } else {
      json.null();
    }
    write(json.endObject().text());
    return;
  }
  std::string text = "status " + std::to_string(status.statusCode);
  if (located) {
    text += std::string(" (") + status.getComponent() + ", " + status.getFile() + ", line " +
            std::to_string(status.getLine()) + ")";
  }
  write(text);
}

// For a bare code there is no location to give, so the JSON object has the status key alone,
// unlike the overload above.
void tReport::status(int32_t code) {
  if (_json) {
    write(tJsonLine().beginObject().key("status").number(code).endObject().text());
  } else {
    write("status " + std::to_string(code));
  }
}

// The three texts become std::string in both forms, so none of them may be null.
void tReport::trace(const char* component, uint32_t line, const char* file, const char* message) {
  if (_json) {
    write(tJsonLine()
              .beginObject()
              .key("trace")
              .beginObject()
              .key("component")
              .string(component)
              .key("line")
              .number(line)
              .key("file")
              .string(file)
              .key("message")
              .string(message)
              .endObject()
              .endObject()
              .text());
    return;
  }
  write(std::string("trace: ") + component + " line " + std::to_string(line) + " " + file + ": " +
        message);
}

void tReport::versions(const char* current, const char* oldest, int32_t status) {
  if (_json) {
    write(tJsonLine()
              .beginObject()
              .key("version")
              .beginObject()
              .key("current")
              .string(current)
              .key("oldest")
              .string(oldest)
              .key("status")
              .number(status)
              .endObject()
              .endObject()
              .text());
    return;
  }
  // The text puts the oldest version first, the reverse of the parameter order: current "3" and
  // oldest "1" print as "1 - 3".
  write(std::string("module serves versions ") + oldest + " - " + current +
        "; version check status " + std::to_string(status));
}

}  // namespace nQVHost
