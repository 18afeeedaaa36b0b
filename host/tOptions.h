// The harness's command line: a command, then options. Each command names
// the options it takes; anything else is a usage error.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nQVHost {

class tOptions {
 public:
  // valueOptions take one argument ("--upper X"); flagOptions take none.
  // False, with the reason in error(), for an unknown option or a missing
  // value.
  bool parse(const std::vector<std::string>& arguments, const std::set<std::string>& valueOptions,
             const std::set<std::string>& flagOptions);
  const std::string& error() const { return _error; }

  bool has(const std::string& option) const;
  std::string text(const std::string& option, const std::string& fallback) const;
  // Numbers are decimal or 0x-hex; false (with error()) when the text is not
  // one or does not fit.
  bool unsignedNumber(const std::string& option, uint32_t fallback, uint32_t& value);
  bool signedNumber(const std::string& option, int32_t fallback, int32_t& value);

 private:
  // value keeps what it holds when the option is not given.
  bool number(const std::string& option, bool allowSign, int64_t minimum, int64_t maximum,
              int64_t& value);

  std::map<std::string, std::string> _values;
  std::set<std::string> _flags;
  std::string _error;
};

// Reads decimal or 0x-hex text, with an optional sign when allowSign is set;
// false when it is malformed or outside [minimum, maximum].
bool parseNumber(const std::string& text, bool allowSign, int64_t minimum, int64_t maximum,
                 int64_t& value);

}  // namespace nQVHost
