#pragma once
// A new project (240): an empty data set to draw a model into, current at
// once. The drawing tools that need one before they start take it from
// ProvideEmptyFile as well.
#include <cstdint>

#include "files/file_types.h"
#include "frame/plain_command.h"

class CTqDocument;

class CNewProjectFileCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CNewProjectFileCommand)
public:
    static constexpr int kType = 240;
    CNewProjectFileCommand() : CPlainCommand(kType) {}
    // False without an active document or model view.
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Leaves an empty data set of the mode current in the document: a current
// data set without elements is kept; otherwise a new one is appended, made
// current and completed, and the listener refreshes the file tabs. False
// when the document has no model view (nothing is made).
bool ProvideEmptyFile(CTqDocument& document, TIRNModeType mode);
