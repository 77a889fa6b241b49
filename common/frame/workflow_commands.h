#pragma once
// The workflow tree's set-up markers as commands: which load process the
// current data set uses (212) and the work-folder item (219).
#include <cstdint>

#include "frame/plain_command.h"

// `a` non-zero: the general load process, 0: the excavation process; stored
// in the current data set and marked in the tree.
class CIsCommonLoadProcessCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CIsCommonLoadProcessCommand)
public:
    static constexpr int kType = 212;
    CIsCommonLoadProcessCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// `a` = 0 is refused; 1 runs the work-folder dialog; any other `a` has the
// tree's work-folder item show the configured folder again.
class CWorkSpaceCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CWorkSpaceCommand)
public:
    static constexpr int kType = 219;
    CWorkSpaceCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;

protected:
    void ModifyItem();
};
