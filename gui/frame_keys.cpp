/*
 * Maps Ctrl key presses to file command ids and builds the frame's title from the name of the open
 * file.
 */
#include "frame_keys.h"

namespace {
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr const char* kProgramName = "Morvane";
}  // namespace

int FrameAcceleratorCommand(int key, bool control) {
    if (!control) return 0;
    switch (key) {
        // The virtual-key code of a letter key equals its upper-case character, so lower-case
        // letters have no case here.
        case 'N': return ID_FILE_NEW;
        case 'O': return ID_FILE_OPEN;
        case 'S': return ID_FILE_SAVE;
        default: return 0;
    }
}

std::string FrameTitle(const std::filesystem::path& file) {
    if (file.empty()) return kProgramName;
    return file.filename().string() + " - " + kProgramName;
}
