// qvini lsp as an editor drives it, a client over pipes, against a qvini get
// process on the same file: the system descriptions of 1024 and 3435
// chassis opened as an editor holds them (no byte-order mark, LF line
// ends), then one-character changes, each timed from its message to its
// diagnostics, a typist's pause apart; hover, definition, the outline (its time and its bytes) and
// code actions, the first and a repeated one, on the first chassis's header.
// Medians of the samples; the server's targets: a change's diagnostics
// within 2 times get's time, the outline at most 4 times the document.
//   qviniLspBench QVINI [--samples N] [--out FILE]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benchFiles.h"

namespace {

using tClock = std::chrono::steady_clock;

// Microseconds between two changes: a quick typist's pace.
constexpr useconds_t kTypistPause = 150000;

double secondsSince(tClock::time_point start) {
  return std::chrono::duration<double>(tClock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

[[noreturn]] void die(const std::string& why) {
  std::cerr << "qviniLspBench: " << why << "\n";
  std::exit(1);
}

// One run of qvini get with its output thrown away: its wall time.
double getOnce(const std::string& qvini, const std::string& path) {
  const auto start = tClock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(qvini.c_str(), qvini.c_str(), "get", path.c_str(), "Chassis1Slot1", "AddressInfo",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) die(qvini + " get did not run");
  return secondsSince(start);
}

// `text` as a JSON string.
std::string jsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// A qvini lsp process and its pipes.
class tServer {
 public:
  explicit tServer(const std::string& qvini) {
    int toServer[2];
    int fromServer[2];
    if (pipe(toServer) != 0 || pipe(fromServer) != 0) die("no pipes");
    _pid = fork();
    if (_pid == 0) {
      dup2(toServer[0], 0);
      dup2(fromServer[1], 1);
      close(toServer[1]);
      close(fromServer[0]);
      execl(qvini.c_str(), qvini.c_str(), "lsp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toServer[0]);
    close(fromServer[1]);
    _in = fdopen(fromServer[0], "rb");
    _out = fdopen(toServer[1], "wb");
  }
  ~tServer() {
    send(R"({"jsonrpc":"2.0","id":0,"method":"shutdown"})");
    receive();
    send(R"({"jsonrpc":"2.0","method":"exit"})");
    std::fclose(_out);
    std::fclose(_in);
    int status = 0;
    waitpid(_pid, &status, 0);
  }
  tServer(const tServer&) = delete;
  tServer& operator=(const tServer&) = delete;

  void send(const std::string& body) {
    std::fprintf(_out, "Content-Length: %zu\r\n\r\n", body.size());
    if (std::fwrite(body.data(), 1, body.size(), _out) != body.size() || std::fflush(_out) != 0)
      die("the server does not read");
  }
  std::string receive() {
    size_t length = 0;
    char line[256];
    for (;;) {
      if (!std::fgets(line, sizeof line, _in)) die("the server ended");
      if (std::strcmp(line, "\r\n") == 0) break;
      if (std::strncmp(line, "Content-Length: ", 16) == 0)
        length = std::strtoul(line + 16, nullptr, 10);
    }
    std::string body(length, '\0');
    if (std::fread(&body[0], 1, length, _in) != length) die("the server's message ended");
    return body;
  }
  // The answer to `body`, a request: messages before it are read past.
  std::string ask(const std::string& body) {
    send(body);
    for (;;) {
      std::string answer = receive();
      if (answer.find("\"id\":") != std::string::npos &&
          answer.find("\"method\"") == std::string::npos)
        return answer;
    }
  }
  // The diagnostics that `body`, a notification, makes the server publish.
  std::string diagnosticsOf(const std::string& body) {
    send(body);
    for (;;) {
      std::string message = receive();
      if (message.find("textDocument/publishDiagnostics") != std::string::npos) return message;
    }
  }

 private:
  pid_t _pid = -1;
  FILE* _in = nullptr;
  FILE* _out = nullptr;
};

struct tFigures {
  std::vector<double> get, open, change, hover, definition, symbols, firstActions, actions;
  size_t symbolBytes = 0;
};

std::string request(int id, const std::string& method, const std::string& uri,
                    const std::string& rest) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + method +
         R"(","params":{"textDocument":{"uri":)" + jsonString(uri) + "}" + rest + "}}";
}

// One session: open, `changes` one-character changes, then the requests.
void session(const std::string& qvini, const std::string& path, const std::string& text,
             int changes, tFigures& figures) {
  tServer server(qvini);
  server.ask(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
  const std::string uri = "file://" + path;
  auto start = tClock::now();
  server.diagnosticsOf(
      R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":)" +
      jsonString(uri) + R"(,"languageId":"ini","version":1,"text":)" + jsonString(text) + "}}}");
  figures.open.push_back(secondsSince(start));
  // The character changed: the format's last digit.
  const size_t digit = text.find("Format = 3.2") + 11;
  std::string changed = text;
  for (int version = 2; version < 2 + changes; ++version) {
    // Keystrokes come apart, and an editor sends a change after a pause of
    // its own: the server may free the version before in the meantime.
    usleep(kTypistPause);
    changed[digit] = static_cast<char>('0' + version % 10);
    const std::string body =
        R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":)" +
        jsonString(uri) + R"(,"version":)" + std::to_string(version) +
        R"(},"contentChanges":[{"text":)" + jsonString(changed) + "}]}}";
    start = tClock::now();
    server.diagnosticsOf(body);
    figures.change.push_back(secondsSince(start));
  }
  // The first chassis's slot-1 header, as an editor counts its lines.
  const size_t header = text.find("[Chassis1Slot1]");
  const int64_t line = std::count(text.begin(), text.begin() + header, '\n');
  const std::string position =
      R"(,"position":{"line":)" + std::to_string(line) + R"(,"character":2})";
  const std::string range = R"(,"range":{"start":{"line":)" + std::to_string(line) +
                            R"(,"character":0},"end":{"line":)" + std::to_string(line) +
                            R"(,"character":0}},"context":{"diagnostics":[]})";
  int id = 10;
  usleep(kTypistPause);
  const auto timed = [&](const std::string& body, std::vector<double>& times) {
    start = tClock::now();
    const std::string answer = server.ask(body);
    times.push_back(secondsSince(start));
    return answer.size();
  };
  timed(request(++id, "textDocument/hover", uri, position), figures.hover);
  timed(request(++id, "textDocument/definition", uri, position), figures.definition);
  figures.symbolBytes =
      timed(request(++id, "textDocument/documentSymbol", uri, ""), figures.symbols);
  timed(request(++id, "textDocument/codeAction", uri, range), figures.firstActions);
  timed(request(++id, "textDocument/codeAction", uri, range), figures.actions);
}

// The file as an editor holds it: no byte-order mark, LF line ends.
std::string editorText(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; i < bytes.size(); ++i)
    if (bytes[i] != '\r') text += bytes[i];
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: qviniLspBench QVINI [--samples N] [--out FILE]\n";
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  const std::string qvini = argv[1];
  int samples = 5;
  std::string out;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--samples") samples = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--out") out = argv[i + 1];
  }
  std::ostringstream table;
  table << "| file | size | get | change → diagnostics | change / get | open | hover | "
           "definition | outline | outline bytes / file | first code actions | code actions "
           "again |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  bool met = true;
  for (const int chassis : {1024, 3435}) {
    const std::string bytes = nBench::systemDescription(chassis);
    const nBench::tBenchFile file("qvini-lsp-" + std::to_string(chassis) + ".ini", bytes);
    const std::string text = editorText(bytes);
    tFigures figures;
    // Round-robin: a get, then a session of as many changes.
    for (int round = 0; round < samples; ++round) {
      figures.get.push_back(getOnce(qvini, file.path()));
      session(qvini, file.path(), text, 3, figures);
    }
    const double get = median(figures.get);
    const double change = median(figures.change);
    const double outline = static_cast<double>(figures.symbolBytes) / file.size();
    met = met && change <= 2 * get && outline <= 4;
    const auto ms = [](const std::vector<double>& times) { return median(times) * 1000; };
    char row[512];
    std::snprintf(
        row, sizeof row,
        "| %d chassis | %.1f MB | %.1f ms | %.1f ms | %.2f× | %.1f ms | %.2f ms | %.2f ms "
        "| %.1f ms | %.2f× | %.1f ms | %.2f ms |\n",
        chassis, file.size() / 1e6, get * 1000, change * 1000, change / get, ms(figures.open),
        ms(figures.hover), ms(figures.definition), ms(figures.symbols), outline,
        ms(figures.firstActions), ms(figures.actions));
    table << row;
  }
  table << "\n"
        << (met ? "Targets met" : "Targets NOT met")
        << ": a change's diagnostics within 2× the time of get, the outline at most 4× the "
           "document's bytes (medians of "
        << samples << " rounds).\n";
  std::cout << table.str();
  if (!out.empty()) std::ofstream(out) << table.str();
  return 0;
}
