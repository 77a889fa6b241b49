/*
 * Reads a string and an integer from an arbitrary INI file, then edits that same file three times,
 * each edit working on what the one before left.
 */
#include "fuzz_input_file.h"
#include "platform/system/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = fuzz::WriteInputFile(data, size, ".ini");
    plat::sys::GetPrivateProfileString("Morvane", "Language", "", file);
    plat::sys::GetPrivateProfileInt("TIRN3D-2.0", "BackgroundColor", 7, file);
    plat::sys::WritePrivateProfileString("Morvane", "Language", "ENG", file);
    // The section differs from the one above only in case, and std::nullopt takes the place of a
    // value.
    plat::sys::WritePrivateProfileString("morvane", "FontName", std::nullopt, file);
    plat::sys::DeletePrivateProfileSection("SystemValue", file);
    return 0;
}
