// One call of the platform's event logger, as the harness keeps it.
#pragma once
#include <cstdint>
#include <string>

namespace nQVHost {

struct tLoggedMessage {
  std::string component, location, text, message;
  int32_t level;
};

}  // namespace nQVHost
