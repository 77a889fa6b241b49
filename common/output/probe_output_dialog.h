#pragma once
// What the probe outputs ask and tell the user: the file to write (a new
// name is as good as an existing one, which is overwritten after asking),
// and the file that could not be written.
#include <filesystem>
#include <string_view>

#include "output/probe_values.h"

namespace plat::ui {
class Window;
}

// The chosen path; empty when cancelled.
std::filesystem::path AskProbeOutputPath(plat::ui::Window* owner, std::string_view title);
// Names the file that could not be written, if any; true when none failed.
bool ReportProbeOutputFailure(const ProbeOutputResult& result);
