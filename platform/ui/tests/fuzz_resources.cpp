// Resource files are read from disk: any text must give either resources
// or an error message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::ui::ResourceModule module("fuzz");
  std::string error;
  module.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "/res", &error, "fuzz");
  return 0;
}
