#pragma once
// Where the running program and its installation lie, and the temp folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat::sys {

// Folder of the running executable (from /proc/self/exe).
std::filesystem::path ProgramFolder();

// Parent of the program folder: the installation (config/, def/ lie here).
std::filesystem::path InstallationFolder();

// Folder of the shared object that contains `addressInModule` (dladdr), so a
// library finds files beside itself whatever program loaded it.
std::filesystem::path ModuleFolder(const void* addressInModule);

// $TMPDIR or /tmp.
std::filesystem::path TempFolder();

// A new empty file in `folder` whose name starts with `prefix`; the file is
// created so the name cannot be taken twice. Empty path on failure.
std::filesystem::path MakeTempFileName(const std::filesystem::path& folder, std::string_view prefix);

// The name Windows forms for a temporary file from a non-zero number, without
// creating the file: folder / (first three characters of `prefix`, `number` in
// upper-case hexadecimal, ".TMP"); "3D_" and 26 give "3D_1A.TMP".
std::filesystem::path FormTempFileName(const std::filesystem::path& folder, std::string_view prefix,
                                       unsigned number);

// The entry of `folder` whose name equals `name` without regard to ASCII case.
// An exact match wins over a case-insensitive one. nullopt when none exists
// or the folder cannot be read.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

// FindFileNoCase, or folder/name when no entry matches (for files about to be
// written, or to report the expected name in a message).
std::filesystem::path ResolveFileNoCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace plat::sys
