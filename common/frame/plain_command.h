#pragma once
// A command whose run leaves nothing to take back: the display switches,
// the set-up markers and the new empty data set. Undo and Redo change
// nothing and succeed, so the command manager may keep it in its undo list.
#include "frame/command_object.h"

class CPlainCommand : public CCommandObject {
    PLAT_UI_DECLARE_DYNAMIC(CPlainCommand)
public:
    bool Undo() override { return true; }
    bool Redo() override { return true; }

protected:
    explicit CPlainCommand(int type) : CCommandObject(type) {}
};
