#pragma once
// The frame's keyboard accelerators and its title.
#include <filesystem>
#include <string>

// The command of an accelerator key (a virtual-key code) pressed with or
// without Ctrl: Ctrl+N new, Ctrl+O open, Ctrl+S save; 0 for any other.
int FrameAcceleratorCommand(int key, bool control);

// "<file name> - Morvane", or "Morvane" when no file is open.
std::string FrameTitle(const std::filesystem::path& file);
