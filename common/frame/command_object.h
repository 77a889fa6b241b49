#pragma once
// Every user action that changes the model or the display is a command: a
// class derived from CCommandObject, registered with the run-time class
// registry under its command type id (201 to 255), so that senders name a
// number and never a class. Mark classes use the same registry with the
// numbers 1 to 179.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/object.h"

class CCommandObject : public plat::ui::Object {
    PLAT_UI_DECLARE_DYNAMIC(CCommandObject)

public:
    CCommandObject() = default;

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    bool IsNeedUndo() const { return m_needUndo; }
    int GetType() const { return m_type; }

    // True when the action was started; nobody looks at the result.
    virtual bool Run(std::int64_t a, std::uint64_t b) = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;

    // The registered class whose number is `type` (a command or a mark), or null.
    static const plat::ui::RuntimeClass* GetRuntimeClassFromType(int type);
    // A new command of the class registered under `type`; null when that
    // number names no class or a class that is no command (nothing is made).
    static std::unique_ptr<CCommandObject> FromType(int type);

protected:
    // Each command class sets its own type id.
    explicit CCommandObject(int type) : m_type(type) {}
    // A command that cannot be undone is kept outside the undo list.
    void SetNeedUndo(bool needUndo) { m_needUndo = needUndo; }

private:
    std::string m_name;
    std::string m_description;
    bool m_needUndo = true;
    int m_type = -1;
};
