// The module carries its own copy of the C++ runtime, which sets aside an
// emergency pool for exceptions when it starts. Nothing releases that pool
// when the module is unloaded, so each load and unload would leave it
// behind; the runtime's own release function gives it back.
namespace __gnu_cxx {
void __freeres() throw();
}

namespace {

struct tRuntimeRelease {
  ~tRuntimeRelease() { __gnu_cxx::__freeres(); }
};

tRuntimeRelease gRuntimeRelease;

}  // namespace
