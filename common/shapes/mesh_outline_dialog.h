#pragma once
// The frame of the two outline dialogs of a model to be meshed (rectangle
// and box): the first and second corner in six edits, filled by the view's
// two-click tool or typed, the extents of the outline in their own edits.
// After the tool's second click the outline is drawn into its segment of
// the current data set, and as long as the dialog keeps the outline's key
// every change of a corner redraws it.
#include <array>

#include "shapes/dlg_shape_entry.h"

class CMeshOutlineDialog : public CDlgShapeEntry {
public:
    // Shows the window, empties the point and extent edits, forgets the outline.
    void ShowAndClear(int showCommand);
    void SetFirstPoint(HPoint p);
    // Also writes the extents between the first corner and p.
    void SetSecondPoint(HPoint p);
    // Draws the outline from the edits; an empty corner edit is named in a message.
    void CreateFromInput();
    // The same, silent, and only while an outline is held.
    void RedrawFromInput();

    plat::scene::Key GetOutlineKey() const { return m_outlineKey; }

protected:
    struct Layout {
        int templateId;
        std::array<int, 3> first;
        std::array<int, 3> second;
        std::array<int, 3> extents;  // 0 for an axis without an extent edit
        // Axes the user edits (x, y or x, y, z); the others' edits are hidden.
        int editableAxes;
        const char* toolName;
    };
    CMeshOutlineDialog(const Layout& layout, CTqModelView* modelView, plat::ui::Window* parent);

    // Draws into the data set's segment; answers the outline's key.
    virtual plat::scene::Key DrawOutline(plat::scene::Key fileSegment, HPoint first, HPoint second) = 0;
    // Where the second coordinate goes when the extent on the axis is set to d.
    virtual float SecondForExtent(int axis, float first, float second, float extent) const = 0;
    // Whether a typed extent needs a drawn outline to act.
    virtual bool ExtentNeedsOutline() const = 0;

    void ForgetOutline() { m_outlineKey = plat::scene::kNoKey; }
    // "应用": corners typed without the tool draw the outline first; an
    // empty corner is named and the dialog stays open.
    void OnOK() override;

private:
    // False when a corner edit is empty; without a data set nothing is drawn.
    bool Draw(bool withMessages);
    void OnExtentChange(int axis);
    // The six corner edits; false when one is empty, naming it when asked.
    bool ReadCorners(HPoint& first, HPoint& second, bool withMessages) const;

    Layout m_layout;
    plat::scene::Key m_outlineKey = plat::scene::kNoKey;
};
