#pragma once
// Where the library forms names of temporary files.
#include <filesystem>

// A folder of this process inside the temp folder, created on first use
// with access for the user alone and removed with its content when the
// library is unloaded. Names formed from a counter are predictable, so they
// must not lie in a temp folder that other users can write to: there a
// planted link would redirect our writes. Falls back to the temp folder
// itself when no folder can be created there.
std::filesystem::path SessionTempFolder();
