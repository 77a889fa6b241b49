#pragma once
// The commands that open the result display's kept dialogs: blanking (216)
// and the bolt contours (232). Each answers false, opening nothing, when
// there is nothing to show.
#include <cstdint>

#include "frame/plain_command.h"

// The blanking dialog, made on first use and kept by the UI manager; a
// dialog already on screen is left as it is.
class CBlankShowCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CBlankShowCommand)
public:
    static constexpr int kType = 216;
    CBlankShowCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

class CCommandAnchorContour : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CCommandAnchorContour)
public:
    static constexpr int kType = 232;
    CCommandAnchorContour() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};
