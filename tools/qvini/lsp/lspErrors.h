// The error codes of JSON-RPC and of the protocol that the server answers with.
#pragma once
#include <string>

namespace nQVIni {
namespace nLsp {

constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;

// A request that ends in an error answer, or a notification that is refused.
struct tRequestError {
  int code;
  std::string message;
};

}  // namespace nLsp
}  // namespace nQVIni
