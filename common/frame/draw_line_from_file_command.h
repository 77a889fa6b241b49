#pragma once
// Imports structural lines from a line file: every segment becomes a line
// mark over the model, and the elements it crosses take its polyline's
// material when the data set has that material. The display then shows
// materials, also when the user cancels the file dialog.
#include <cstdint>

#include "frame/plain_command.h"

class CDrawLineFromFileCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawLineFromFileCommand)
public:
    static constexpr int kType = 246;
    CDrawLineFromFileCommand() : CPlainCommand(kType) {}
    // False without a document, model view, current data set or element table.
    bool Run(std::int64_t a, std::uint64_t b) override;
};
