#pragma once
// The commands that open the analysis set-up's modal dialogs on the active
// document's current data set: materials (201), THM data (202), analysis
// type (205), general loading (207), compute control (209), output control
// (210), the excavation process (208), the serial or parallel run (231),
// which needs no data set, and the modeless settings window (228).
// Each refuses (false) without what its dialog edits.
#include "frame/plain_command.h"

#define SETUP_DIALOG_COMMAND(Name, number)                  \
    class Name : public CPlainCommand {                     \
        PLAT_UI_DECLARE_DYNAMIC(Name)                       \
    public:                                                 \
        static constexpr int kType = number;                \
        Name() : CPlainCommand(kType) {}                    \
        bool Run(std::int64_t a, std::uint64_t b) override; \
    };

SETUP_DIALOG_COMMAND(CMatrialSettingCommand, 201)
SETUP_DIALOG_COMMAND(CHTHMatrialSettingCommand, 202)
SETUP_DIALOG_COMMAND(CAnsysTypeCommand, 205)
SETUP_DIALOG_COMMAND(CLoadControlCommand, 207)
SETUP_DIALOG_COMMAND(CKWLoadControlCommand, 208)
SETUP_DIALOG_COMMAND(CComputeControlCommand, 209)
SETUP_DIALOG_COMMAND(COutPutControlCommand, 210)
SETUP_DIALOG_COMMAND(CComputeModeCommandSetting, 231)
SETUP_DIALOG_COMMAND(CSystemSettingCommand, 228)

#undef SETUP_DIALOG_COMMAND
