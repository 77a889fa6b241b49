#pragma once
// The per-document command manager: creates a command from its type id,
// runs it and keeps it. Undoable commands go to an undo list of at most 20,
// the oldest deleted first; the manager owns every command it keeps.
#include <cstdint>
#include <list>
#include <memory>

#include "frame/command_object.h"

class CCommandObjManager {
public:
    static constexpr int kUndoLimit = 20;

    CCommandObjManager() = default;
    ~CCommandObjManager();
    CCommandObjManager(const CCommandObjManager&) = delete;
    CCommandObjManager& operator=(const CCommandObjManager&) = delete;

    // Creates the command registered under `type`, runs it with a and b and
    // keeps it; a number without a command class does nothing at all.
    void SendRunCommand(int type, std::int64_t a, std::uint64_t b);
    // The newest command of the undo list is undone and moves to the redo
    // list; false when there is none.
    bool Undo();
    // The newest command of the redo list is redone and moves back to the
    // undo list (the limit is not applied); false when there is none.
    bool Redo();
    int getUndoSize() const { return static_cast<int>(m_undo.size()); }
    int getRedoSize() const { return static_cast<int>(m_redo.size()); }

protected:
    void ClearRedoCmds() { m_redo.clear(); }
    void ClearUndoCmds() { m_undo.clear(); }
    void ClearOtherCmds() { m_noUndo.clear(); }

private:
    using Commands = std::list<std::unique_ptr<CCommandObject>>;
    Commands m_undo;  // oldest first
    Commands m_redo;
    Commands m_noUndo;
};
