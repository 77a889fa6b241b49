#pragma once
// Opens the meshing dialog for the rectangle or box outline of the current
// data set; true even when there is no document to show it for.
#include <cstdint>

#include "frame/plain_command.h"

class CMeshRectangleCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CMeshRectangleCommand)
public:
    static constexpr int kType = 239;
    CMeshRectangleCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};
