#pragma once
#include <string>

namespace plat::sys {

// A new random (version 4) GUID in registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}",
// upper-case hex digits.
std::string NewGuid();

}  // namespace plat::sys
