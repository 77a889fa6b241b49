/*
 * Turns picks in the 3D view into selection changes: both Select overloads read Ctrl and Shift
 * once, clear the old selection when neither is held, and pass each key to SelectOne, which adds
 * or removes it. The segment key is separate state, set from outside and dropped by a pick on
 * nothing. The select level is stored as well and can switch what the scene shows and lets be
 * picked.
 */
#include "frame/tq_selection_set.h"

#include <algorithm>

#include "frame/tq_node.h"
#include "operators/key_state.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/ui/keys.h"

namespace scene = plat::scene;

HTqSelectionSet::HTqSelectionSet(scene::HBaseView* view, bool referenceSelection)
    : HSelectionSet(view, referenceSelection) {}

bool HTqSelectionSet::pressCtrl() { return IsKeyHeld(plat::ui::VK_CONTROL); }

bool HTqSelectionSet::pressShift() { return IsKeyHeld(plat::ui::VK_SHIFT); }

void HTqSelectionSet::SelectOne(Key key, bool toggle, int includeCount, const Key* includeKeys, bool emitMessage) {
    // A selected key is not added a second time: with toggle it is removed, without toggle the
    // call leaves it alone.
    if (IsSelected(key)) {
        if (toggle) DeSelect(key, false);
        return;
    }
    HSelectionSet::Select(key, includeCount, includeKeys, emitMessage);
}

void HTqSelectionSet::Select(Key key, int includeCount, const Key* includeKeys, bool emitMessage) {
    const bool toggle = pressCtrl() || pressShift();
    if (key == scene::kNoKey) {
        // A pick on nothing forgets the stored segment even while Ctrl or Shift is held, though
        // the selection itself then stays.
        m_segmentKey = scene::kNoKey;
        if (!toggle) DeSelectAll();
        return;
    }
    if (!toggle) DeSelectAll();
    SelectOne(key, toggle, includeCount, includeKeys, emitMessage);
}

void HTqSelectionSet::Select(const Key* keys, int count, int includeCount, const Key* includeKeys, bool emitMessage) {
    const bool toggle = pressCtrl() || pressShift();
    if (!toggle) DeSelectAll();
    for (int i = 0; i < count; ++i) SelectOne(keys[i], toggle, includeCount, includeKeys, emitMessage);
}

CTqNode* HTqSelectionSet::getSelNode() const {
    return m_segmentKey == scene::kNoKey ? nullptr : CTqNode::findNodeByKey(m_segmentKey);
}

void HTqSelectionSet::setSelectLevel(std::uint32_t level, bool apply) {
    m_selectLevel = level;
    scene::HBaseView* view = GetView();
    if (!apply || !view) return;
    if (scene::Open_Segment_By_Key(view->GetSceneKey())) {
        // Bits 1, 2 and 4 are tested together and win over 16: level 6 is 2 + 4 and takes this
        // branch, as does level 1.
        if (level & (1u | 2u | 4u)) {
            scene::Set_Visibility("lines=off,polylines=off");
            scene::Set_Selectability("geometry = on");
        } else if (level & 16u) {
            scene::Set_Visibility("lines=on,polylines=on");
            scene::Set_Selectability("lines=on,polylines=on");
        }
        scene::Close_Segment();
    }
    view->Update();
}

int HTqSelectionSet::stringToLevel(std::string text) {
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, for
    // which it is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "face") return 6;
    if (text == "feature") return 8;
    return 1;
}
