#pragma once
// The output commands sent from the ribbon and the workflow tree: the
// result playback (223), the animation over the document's data sets (224)
// and the draw-curve dialog (234).
#include <cstdint>

#include "frame/plain_command.h"

class CAnimateShowCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CAnimateShowCommand)
public:
    static constexpr int kType = 224;
    CAnimateShowCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Creates the playback dialog on first use; a hidden one is shown and loads
// the data folder again; a visible one is left alone.
class CElementShowCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CElementShowCommand)
public:
    static constexpr int kType = 223;
    CElementShowCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Shows the draw-curve dialog; false without an active document.
class CCurvePlottingCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CCurvePlottingCommand)
public:
    static constexpr int kType = 234;
    CCurvePlottingCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};
