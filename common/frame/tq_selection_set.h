#pragma once
// The 3D view's selection set: a click selects one item, Ctrl or Shift
// toggles items into and out of the selection. It also keeps the segment the
// mark-picking tool selected last.
#include <cstdint>
#include <string>

#include "platform/scene/view/selection_set.h"

class CTqNode;

class HTqSelectionSet : public plat::scene::HSelectionSet {
public:
    using Key = plat::scene::Key;

    HTqSelectionSet(plat::scene::HBaseView* view, bool referenceSelection);

    // A click on the key (-1: on nothing).
    void Select(Key key, int includeCount, const Key* includeKeys, bool emitMessage) override;
    void Select(const Key* keys, int count, int includeCount, const Key* includeKeys, bool emitMessage) override;

    // The node of the segment last selected by the mark-picking tool.
    CTqNode* getSelNode() const;
    void setSegmentKey(Key key) { m_segmentKey = key; }
    Key getSegmentKey() const { return m_segmentKey; }
    std::uint32_t getSelectLevel() const { return m_selectLevel; }
    // Stores the level; with `apply`, makes the scene show and select what
    // the level picks (parts and faces: geometry without lines; features:
    // lines), then redraws.
    void setSelectLevel(std::uint32_t level, bool apply);
    // "part" 1, "face" 6, "feature" 8 (any case), anything else 1.
    static int stringToLevel(std::string text);

protected:
    static bool pressCtrl();
    static bool pressShift();

private:
    // Selects the key unless it already is, or deselects it when it is and `toggle` holds.
    void SelectOne(Key key, bool toggle, int includeCount, const Key* includeKeys, bool emitMessage);

    std::uint32_t m_selectLevel = 1;
    Key m_segmentKey = plat::scene::kNoKey;
};
