#pragma once
// Full names of the files that ship with the library. The program folder is
// the folder of the library's own file (libTIRN3DCommon.so, beside the
// programs in a build tree); the installation folder is its parent (config/,
// def/) or, for an installed copy, <prefix>/share/morvane.
#include <filesystem>
#include <string_view>

// fullName = program folder / name, whether or not such a file exists; an
// empty name gives the folder with a trailing separator.
//
// Copy mode (copy non-zero): the name's file is copied onto the path that
// fullName holds on entry, replacing it, when copyNow is non-zero; fullName
// keeps that destination when the copy succeeds and becomes the full name
// when it fails. With copyNow zero fullName is left as it was.
void MakeFullNameToBin(std::filesystem::path& fullName, std::string_view name, int copy = 0,
                       int copyNow = 0);

// The same relative to the installation folder (<prefix>/share/morvane of an
// installed copy).
void MakeFullName(std::filesystem::path& fullName, std::string_view name, int copy = 0, int copyNow = 0);
