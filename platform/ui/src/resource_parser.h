#pragma once
// Reads the text form of resource files into a module (see resources.h and
// the README for the format).
#include <filesystem>
#include <string>
#include <string_view>

namespace plat::ui {

class ResourceModule;

class ResourceParser {
 public:
  // Parses `text` into `into`; false with `error` ("name:line: what") on
  // the first fault, and then `into` may hold part of the text.
  static bool Parse(std::string_view text, const std::filesystem::path& folder, std::string_view sourceName,
                    ResourceModule& into, std::string& error);
  // Moves everything `from` holds into `to`, replacing equal numbers.
  static void Merge(ResourceModule& from, ResourceModule& to);
};

}  // namespace plat::ui
