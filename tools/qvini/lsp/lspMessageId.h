// The id of a JSON-RPC message, read from its bytes without the heap, so
// that the answer to a message whose memory was refused (for its body, or
// while it is parsed) still goes to the request it answers. Only the top
// level is read: the last member "id" there, as the parser keeps the last of
// two, and its value's text as the message writes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nQVIni {
namespace nLsp {

enum class tIdKind {
  kNone,     // no member "id": a notification (or no object at all)
  kValid,    // an integer or a string
  kInvalid,  // a value of another type, which identifies no request
};

// What an answer takes of a message's id.
struct tAnswerId {
  bool isNotification;    // no answer is owed
  std::string_view text;  // the id's JSON text, "null" where it is not known
};

class tMessageIdScanner {
 public:
  // The bytes of a body, in order, in as many pieces as they come.
  void feed(const char* bytes, size_t count) noexcept;
  tIdKind kind() const noexcept { return _kind; }
  // The answer's id, its text a piece of `body` (the bytes fed).
  tAnswerId answerIdIn(std::string_view body) const noexcept;
  // The answer's id from the bytes the scanner keeps: for a body that was
  // read and dropped; null for an id longer than the scanner keeps.
  tAnswerId answerIdKept() const noexcept;

 private:
  enum class tState {
    kStart,
    kBeforeKey,
    kKey,
    kKeyEscape,
    kKeyHex,
    kAfterKey,
    kBeforeValue,
    kString,
    kStringEscape,
    kStringHex,
    kNested,
    kNestedString,
    kNestedEscape,
    kScalar,
    kAfterValue,
    kDone,
  };
  void step(char c) noexcept;
  void keyUnit(uint32_t unit) noexcept;
  void startValue(char c) noexcept;
  void scalarByte(char c) noexcept;
  void endValue() noexcept;
  bool integerIsValid() const noexcept;

  // Counts and offsets first, then flags: the scanner lies on the stack.
  size_t _at = 0;  // bytes fed so far
  size_t _idStart = 0;
  size_t _idEnd = 0;
  // The key being read: how much of "id" it matches so far.
  size_t _keyMatched = 0;
  // The value being read: where it starts, how deep it nests, and for an
  // integer its digits and value.
  size_t _valueStart = 0;
  size_t _nesting = 0;
  size_t _digits = 0;
  uint64_t _magnitude = 0;
  uint32_t _hexUnit = 0;
  int _hexDigits = 0;
  tState _state = tState::kStart;
  tIdKind _kind = tIdKind::kNone;
  bool _keyMatches = true;
  bool _isIdKey = false;
  bool _valueBad = false;
  bool _negative = false;
  bool _leadingZero = false;
  bool _overflow = false;

  // The id's text as it comes, for a body that is not kept: an integer of 64
  // bits takes 20 bytes, a client's string id (a counter, a UUID) a few dozen.
  static constexpr size_t kKeptLimit = 128;
  size_t _valueLength = 0;
  size_t _keptLength = 0;  // of the last id; 0 when it did not fit
  char _value[kKeptLimit] = {};
  char _kept[kKeptLimit] = {};
};

}  // namespace nLsp
}  // namespace nQVIni
