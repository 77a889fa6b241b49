#pragma once
// The library's own resources (dialog templates, menus, toolbars, bitmaps):
// the .uires files of its resource folder, loaded into the resource module
// that CTqResourceGuard makes current.
#include <filesystem>
#include <string>

// <installation folder>/res/TIRN3DCommon.
std::filesystem::path TqResourceFolder();
// Loads every .uires file of the folder; false with the first error.
bool LoadTqResources(const std::filesystem::path& folder, std::string* error);
