#pragma once
// What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer write
// when they find a fault in a program built with them.
#include <string>

namespace journey {

// The first line of a sanitizer's report in a program's output; empty when
// there is none.
std::string SanitizerReport(const std::string& output);

}  // namespace journey
