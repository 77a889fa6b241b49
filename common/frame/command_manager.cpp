/*
 * Runs commands by number and passes ownership of each between the lists.
 */
#include "frame/command_manager.h"

CCommandObjManager::~CCommandObjManager() {
    ClearRedoCmds();
    ClearUndoCmds();
    ClearOtherCmds();
}

void CCommandObjManager::SendRunCommand(int type, std::int64_t a, std::uint64_t b) {
    std::unique_ptr<CCommandObject> command = CCommandObject::FromType(type);
    if (!command) return;
    command->Run(a, b);
    if (!command->IsNeedUndo()) {
        m_noUndo.push_back(std::move(command));
        return;
    }
    m_undo.push_back(std::move(command));
    // The new command is already in the list, so the 21st pushes out the oldest.
    if (m_undo.size() > static_cast<std::size_t>(kUndoLimit)) m_undo.pop_front();
    // Commands undone earlier no longer follow from the new state; a command without undo leaves
    // them alone.
    ClearRedoCmds();
}

bool CCommandObjManager::Undo() {
    if (m_undo.empty()) return false;
    m_undo.back()->Undo();
    m_redo.splice(m_redo.end(), m_undo, std::prev(m_undo.end()));
    return true;
}

bool CCommandObjManager::Redo() {
    if (m_redo.empty()) return false;
    m_redo.back()->Redo();
    m_undo.splice(m_undo.end(), m_redo, std::prev(m_redo.end()));
    return true;
}
