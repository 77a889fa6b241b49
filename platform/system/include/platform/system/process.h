#pragma once
// Starting programs with an argument vector. Never through a shell: arguments
// reach the program exactly as given.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat::sys {

struct ProcessOptions {
    std::filesystem::path workingFolder;  // empty: the caller's
};

// Starts `program` with `arguments` and does not wait. False when it cannot be started.
bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const ProcessOptions& options = {});

// Starts `program` and waits for it. Its exit status, or nullopt when it could
// not be started or ended by a signal.
std::optional<int> RunAndWait(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const ProcessOptions& options = {});

}  // namespace plat::sys
