#include "sanitizer_report.h"

#include <sstream>

namespace journey {

std::string SanitizerReport(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // "==<pid>==ERROR: AddressSanitizer: …" (also LeakSanitizer's), and
        // "<file>:<line>:<column>: runtime error: …" of UBSan.
        const bool address = line.find("==ERROR: ") != std::string::npos && line.find("Sanitizer") != std::string::npos;
        if (address || line.find(": runtime error: ") != std::string::npos) return line;
    }
    return {};
}

}  // namespace journey
