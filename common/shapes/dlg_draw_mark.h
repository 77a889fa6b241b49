#pragma once
// The entry dialogs that make a mark: on the tool's last click the boxes
// become a mark under the sheet's "3DSymbol", named, typed, saved and filed
// in the document; from then on every value typed into a box reaches that
// mark at once. The mark is held by its GUID and looked up at each edit, so
// a mark the document has deleted meanwhile is simply no longer edited.
// "应用" starts the next shape with a new tool, "取消" (and the close box)
// hides the dialog and ends the tool.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "markup/kq_mark_object.h"
#include "platform/ui/number_entry.h"
#include "shapes/dlg_shape_entry.h"
#include "shapes/region_mark_items.h"

namespace plat::scene {
class HBaseOperator;
}

class CDlgDrawMarkBase : public CDlgShapeEntry {
public:
    // Shows the dialog, forgets the mark and empties the boxes.
    void ShowAndClear(int showCommand);
    // Checks the boxes and makes the mark.
    virtual void CreateFromInput() = 0;
    // The mark made last, while the document holds it; null otherwise.
    CKqMarkObject* GetCreatedMark() const;

protected:
    struct Buttons {
        int apply = 1;
        int cancel = 2;
    };
    CDlgDrawMarkBase(int templateId, CTqModelView* owner, plat::ui::Window* parent, std::vector<int> editIds,
                     std::string operatorName, int operatorId, Buttons buttons);

    // Makes the mark with `create` inside "3DSymbol", then names it with the
    // base name and its kind's count, gives it the type text, saves and
    // files it. A mark the document refuses is taken out again, segment and
    // all; null then.
    template <class Mark, class CreateFn>
    Mark* MakeMark(CreateFn create, const std::string& baseName, const std::string& typeText) {
        CTqModelView* view = LiveOwnerView();
        if (view == nullptr) return nullptr;
        auto mark = std::make_unique<Mark>(BaseViewOf(*view));
        if (!OpenSymbolSegment(*view)) return nullptr;
        create(*mark);
        CloseSymbolSegment();
        return static_cast<Mark*>(FileMark(std::move(mark), baseName, typeText));
    }

    template <class Mark>
    Mark* CreatedMark() const {
        return dynamic_cast<Mark*>(GetCreatedMark());
    }

    // A change of the box hands its number (rounded to single precision
    // unless `exact`) to the setter of the mark made last, then saves the
    // mark and redraws. An empty box changes nothing, and so does a text that
    // is no number of `range`; leaving the box with such a text shows the
    // number-entry message and gives the box back the text the mark took last.
    template <class Mark, class Arg>
    void OnValueEdit(int editId, void (Mark::*setter)(Arg), bool exact = false, plat::ui::NumberRange range = {}) {
        OnTypedValue(editId, exact ? range : range.InFloat(), [this, setter, exact](double value) {
            Mark* mark = CreatedMark<Mark>();
            if (mark == nullptr) return false;
            if (!exact) value = static_cast<float>(value);
            (mark->*setter)(static_cast<Arg>(value));
            SaveAndUpdate(*mark);
            return true;
        });
    }
    // A radius or a height: only a number of the kind's range reaches the mark.
    template <class Mark, class Arg>
    void OnSizeEdit(int editId, void (Mark::*setter)(Arg), region_items::Kind kind) {
        OnValueEdit(editId, setter, false, region_items::EntryRangeOf(kind));
    }
    void OnEditChange(int editId, std::function<void()> handler);
    // `apply` takes a number of the box and answers whether a mark took it.
    void OnTypedValue(int editId, plat::ui::NumberRange range, std::function<bool(double)> apply);
    static void SaveAndUpdate(CKqMarkObject& mark);

    // The tool of this dialog's kind, for the next shape.
    virtual plat::scene::HBaseOperator* NewOperator(CTqModelView* view, int operatorId) = 0;
    // "应用": values typed without the tool make the mark first (a message
    // names what is missing, and the dialog stays as it is); then forget the
    // mark, empty the boxes, install a new tool.
    virtual void OnApply();
    // Makes the mark from the boxes when the tool has made none and some box
    // is filled; false when that was refused.
    // Whether the drawn mark (when there is one) took the text of each of
    // its boxes; the first it could not take is refused.
    bool DrawnMarkTookEveryText();
    bool MakeFromTypedInput();
    // The cancel button: hide, forget the mark, empty the boxes, end the tool.
    void CancelShape();
    // The close box and Escape act as the cancel button when it is button 2.
    void OnCancel() override;
    // What the buttons empty: every box unless a dialog keeps some.
    virtual void ClearInput() { ClearEdits(); }
    void ForgetMark() { m_markGuid.clear(); }

private:
    static plat::scene::HBaseView* BaseViewOf(CTqModelView& view);
    static bool OpenSymbolSegment(CTqModelView& view);
    static void CloseSymbolSegment();
    CKqMarkObject* FileMark(std::unique_ptr<CKqMarkObject> mark, const std::string& baseName,
                            const std::string& typeText);

    std::string m_markGuid;
    // The text of each box the mark took last, given back when a text is refused.
    std::map<int, std::string> m_takenTexts;
    // The range of each box whose number a drawn mark takes.
    std::map<int, plat::ui::NumberRange> m_typedRanges;
    int m_operatorId;
    Buttons m_buttons;
};
