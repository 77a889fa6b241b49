#pragma once
// The workflow tree's "边界设置": shows the boundary-condition dialog for
// the current data set; refuses (false) without one.
#include "frame/plain_command.h"

class CBoundarySettingCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CBoundarySettingCommand)
public:
    static constexpr int kType = 247;
    CBoundarySettingCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};
