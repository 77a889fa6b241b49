#pragma once
// What every shape-entry dialog shares: edit boxes the drawing tool fills
// with "%f" while the user clicks (and that the user may retype), read back
// with atof in the "C" locale, the checks that name the first empty box,
// and the owner view whose tool the dialog ends when it goes.
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

class CTqModelView;

class CDlgShapeEntry : public plat::ui::Dialog {
public:
    using HPoint = plat::scene::Point;

    ~CDlgShapeEntry() override;

    CTqModelView* GetOwnerView() const { return m_pOwnerView; }
    // The text of a bound edit; empty for an edit without a window.
    std::string GetEditText(int editId) const;
    // atof of the text: a text that is no number reads as 0.
    double GetEditValue(int editId) const;

protected:
    // `operatorName` is the name of the drawing tool that feeds the dialog.
    CDlgShapeEntry(int templateId, CTqModelView* owner, plat::ui::Window* parent, std::vector<int> editIds,
                   std::string operatorName);

    void DoDataExchange(plat::ui::DataExchange& dx) override;

    // Writes the value with "%f"; skipped for an edit without a window.
    void WriteValue(int editId, double value);
    void WriteText(int editId, const std::string& text);
    void ClearEdits();
    // Whether any edit holds text.
    bool HasInput() const;
    bool HasWindow(int editId) const;
    const std::vector<int>& EditIds() const { return m_editIds; }
    // The first edit of the list whose text is empty gets its message, and
    // one whose text is no number (or, among `positive`, none above zero)
    // the number-entry message; false then.
    bool CheckEdits(const std::vector<std::pair<int, const char*>>& checks, const std::vector<int>& positive = {}) const;
    // The owner view while it is the active document's view; null once it has gone.
    CTqModelView* LiveOwnerView() const;
    // Ends the owner view's tool (when it is still there).
    void UninstallOperator() const;
    // Ends the owner view's tool only when it is the one feeding this dialog.
    void EndOwnTool() const;

private:
    plat::ui::Edit* EditOf(int editId) const;

    std::vector<int> m_editIds;
    std::vector<plat::ui::Edit> m_edits;
    CTqModelView* m_pOwnerView;  // not owned
    std::string m_operatorName;
};
