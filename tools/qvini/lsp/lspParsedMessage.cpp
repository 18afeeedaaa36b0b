#include "tools/qvini/lsp/lspParsedMessage.h"

#include <cstdint>
#include <iterator>

#include "tools/qvini/lsp/lspLongStrings.h"

namespace nQVIni {
namespace nLsp {

namespace {

using tJson = tMessageJson;

// The parser's own builder of a value, nlohmann's, with the nesting counted:
// past the limit nothing more is built, and the rest is only read, so that a
// message that is no JSON is still told from one that nests too deeply.
// The long strings, read apart, are taken back as the parser meets them.
class tBoundedBuilder {
 public:
  tBoundedBuilder(tJson& value, tLongStrings& strings)
      : _builder(value, false), _strings(strings) {}
  bool tooDeep() const { return _tooDeep; }

  // The names are those the parser calls.
  // NOLINTBEGIN(readability-identifier-naming)
  bool null() { return _tooDeep || _builder.null(); }
  bool boolean(bool value) { return _tooDeep || _builder.boolean(value); }
  bool number_integer(tJson::number_integer_t value) {
    return _tooDeep || _builder.number_integer(value);
  }
  bool number_unsigned(tJson::number_unsigned_t value) {
    return _tooDeep || _builder.number_unsigned(value);
  }
  bool number_float(tJson::number_float_t value, const tJson::string_t& text) {
    return _tooDeep || _builder.number_float(value, text);
  }
  bool string(tJson::string_t& value) {
    _strings.restore(value);
    return _tooDeep || _builder.string(value);
  }
  bool binary(tJson::binary_t& value) { return _tooDeep || _builder.binary(value); }
  bool key(tJson::string_t& name) {
    _strings.restore(name);
    return _tooDeep || _builder.key(name);
  }
  bool start_object(size_t count) { return deeper() || _builder.start_object(count); }
  bool start_array(size_t count) { return deeper() || _builder.start_array(count); }
  bool end_object() { return shallower() || _builder.end_object(); }
  bool end_array() { return shallower() || _builder.end_array(); }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
  // NOLINTEND(readability-identifier-naming)

 private:
  // True where the builder is to be left out.
  bool deeper() {
    if (!_tooDeep && ++_depth > kNestingLimit) _tooDeep = true;
    return _tooDeep;
  }
  bool shallower() {
    if (_tooDeep) return true;
    --_depth;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<tJson> _builder;
  tLongStrings& _strings;
  size_t _depth = 0;
  bool _tooDeep = false;
};

// Takes `value` apart from its last members up: each member is freed once it
// holds nothing, when freeing it asks for no memory. The recursion is as deep
// as the value nests, which the parse bounds.
void takeApart(tJson& value) noexcept {
  if (tJson::array_t* const members = value.get_ptr<tJson::array_t*>()) {
    while (!members->empty()) {
      takeApart(members->back());
      members->pop_back();
    }
  } else if (tJson::object_t* const members = value.get_ptr<tJson::object_t*>()) {
    while (!members->empty()) {
      const auto last = std::prev(members->end());
      takeApart(last->second);
      members->erase(last);
    }
  }
}

}  // namespace

tParsedMessage::~tParsedMessage() { takeApart(_value); }

tParseStatus tParsedMessage::parse(const std::string& body) {
  tLongStrings strings;
  std::string skeleton;
  if (!strings.cut(body, skeleton)) return tParseStatus::kNotJson;
  tBoundedBuilder builder(_value, strings);
  if (!tJson::sax_parse(skeleton.empty() ? body : skeleton, &builder))
    return tParseStatus::kNotJson;
  return builder.tooDeep() ? tParseStatus::kTooDeep : tParseStatus::kParsed;
}

}  // namespace nLsp
}  // namespace nQVIni
