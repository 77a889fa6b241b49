/*
 * A click is resolved from the picked segment key to a mark, and the modifier keys then decide
 * whether that mark is added, removed or selected alone. The list of marks and their highlighting
 * are changed together, so SelectDataObj, UnSelectOneObj and DeSignalSelectedAll are the ways to
 * change the selection with its style. AddTail and Forget touch only the list. The list keeps the
 * order of picking, with the latest mark at the back.
 */
#include "operators/select_data_obj.h"

#include <algorithm>
#include <strings.h>

#include "display/color_map.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark2d_object.h"
#include "markup/mark_collect.h"
#include "operators/key_state.h"
#include "platform/scene/kit.h"
#include "propgrid/workspace_dim_information.h"
#include "platform/ui/keys.h"
#include "setup/active_data_set.h"

namespace scene = plat::scene;

namespace {

// The class is tested before the static_cast, and null passes through as null, so callers need
// only one check.
CKqMark2DObject* As2D(CKqMarkObject* mark) {
    return mark && mark->IsKindOf(&CKqMark2DObject::ClassInfo()) ? static_cast<CKqMark2DObject*>(mark) : nullptr;
}

}  // namespace

HIOpSelectDataObj::HIOpSelectDataObj(CTqModelView* modelView) : m_pModelView(modelView) {}

CKqMarkObject* HIOpSelectDataObj::IsSelectDataObj(Key key, Key part) const {
    if (part != scene::kNoKey || key == scene::kNoKey) return nullptr;
    if (strcasecmp(scene::Show_Key_Type(key).c_str(), "segment") != 0) return nullptr;
    // The picked segment may lie deep inside a mark's tree, while the lookups below go by the root
    // key.
    const Key root = CKqMarkObject::FindRoot(key);
    if (root == scene::kNoKey) return nullptr;
    // The colour legend belongs to the colour bar, not to the document's marks.
    if (CColorMap* legend = CComFunction::IsColorMap(root)) return legend;
    CTqDocument* document = ActiveDocument();
    CKqMarkCollect* marks = document ? document->GetMarkCol() : nullptr;
    return marks ? marks->FindMarkObjectByKey(root) : nullptr;
}

int HIOpSelectDataObj::OnLButtonUp(Key key, Key part) {
    CKqMarkObject* mark = IsSelectDataObj(key, part);
    const bool ctrl = IsKeyHeld(plat::ui::VK_CONTROL);
    // Ctrl wins when both keys are held.
    const bool alt = !ctrl && IsKeyHeld(plat::ui::VK_MENU);
    if (!mark) {
        // A miss with Ctrl or Alt held keeps the selection, so a slip while adding or removing
        // loses nothing.
        if (!ctrl && !alt) DeSignalSelectedAll();
        return 0;
    }
    const bool listed = IsSelectThisMarkObj(mark) == 1;
    if (ctrl) return listed ? 0 : SelectDataObj(mark);
    if (alt) return listed ? UnSelectOneObj(mark) : 0;
    // Clearing comes first, so a click on one of three selected marks unstyles all three and then
    // selects that one again.
    DeSignalSelectedAll();
    return SelectDataObj(mark);
}

int HIOpSelectDataObj::IsSelectThisMarkObj(CKqMarkObject* mark) const {
    return std::find(m_marks.begin(), m_marks.end(), mark) != m_marks.end() ? 1 : 0;
}

int HIOpSelectDataObj::AddTail(CKqMarkObject* mark) {
    if (IsSelectThisMarkObj(mark)) return 0;
    m_marks.push_back(mark);
    return 1;
}

int HIOpSelectDataObj::SelectDataObj(CKqMarkObject* mark) {
    // AddTail refuses a mark already listed, so a second call does not style it again.
    if (!mark || !AddTail(mark)) return 0;
    UpDataObjShowStytle(mark, 1);
    return 1;
}

int HIOpSelectDataObj::UnSelectOneObj(CKqMarkObject* mark) {
    if (!mark || mark->getGuid().empty()) return 0;
    UpDataObjShowStytle(mark, 0);
    m_marks.remove(mark);
    CComFunction::ForceUpdate();
    return 1;
}

int HIOpSelectDataObj::DeSignalSelectedAll() {
    if (m_marks.empty()) return 0;
    // The styles are taken off while the list still holds the marks; after the clear there would
    // be nothing to walk.
    for (CKqMarkObject* mark : m_marks) UpDataObjShowStytle(mark, 0);
    m_marks.clear();
    return 1;
}

// The const_cast only matches the list's element type: the pointer is compared and the mark itself
// is not touched.
void HIOpSelectDataObj::Forget(const CKqMarkObject* mark) { m_marks.remove(const_cast<CKqMarkObject*>(mark)); }

CKqMarkObject* HIOpSelectDataObj::GetLastSelectDataObj() const { return m_marks.empty() ? nullptr : m_marks.back(); }

int HIOpSelectDataObj::UpDataObjShowStytle(CKqMarkObject* mark, int show) {
    if (!mark) return 0;
    if (show) {
        mark->SetHightLight();
    } else {
        if (!mark->IsHightLight()) return 0;
        mark->UnSetHightLight();
    }
    CKqMark2DObject* mark2D = As2D(mark);
    // A mark that is not 2D has its highlight changed by now, yet the result is 0; 1 stands for a
    // 2D mark restyled in full.
    if (!mark2D) return 0;
    mark2D->ShowContralPoint(show ? 1 : 0);
    // An open property pane follows the mark just shown selected.
    CTqApplication* app = CTqApplication::getApp();
    CWorkSpaceDimInformation* properties = app != nullptr ? app->getUIManager()->GetMarkupPropPane() : nullptr;
    if (show && properties != nullptr && properties->IsWindowVisible()) properties->UpDataPropList(mark);
    return 1;
}

int HIOpSelectDataObj::OnKeyMove(unsigned key) {
    using namespace plat::ui;
    if (key != VK_LEFT && key != VK_UP && key != VK_RIGHT && key != VK_DOWN) return 1;
    for (CKqMarkObject* mark : m_marks) {
        // Marks of other kinds stay in the list but do not move.
        if (CKqMark2DObject* mark2D = As2D(mark)) mark2D->MoveObjByKey(key, m_fStep);
    }
    CComFunction::ForceUpdate();
    return 1;
}
