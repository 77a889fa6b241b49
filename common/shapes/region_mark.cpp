/*
 * Carries a region shape's style onto its segment through creation, highlighting and redrawing. A
 * derived shape passes CreateSegment or RefillSegment a function that inserts its geometry, and it
 * runs while the mark's segment is open. Creation sets the looks once; refilling replaces geometry
 * alone, so the looks stay. Segments opened here are closed before the work passes to the control
 * points or the save.
 */
#include "shapes/region_mark.h"

#include "platform/scene/kit.h"
#include "setup/dlg_modify_material.h"

namespace scene = plat::scene;

// The style is held by reference and must outlive the mark.
CKqRegionMark::CKqRegionMark(HBaseView* view, int typeId, const std::string& name, const RegionMarkStyle& style)
    : CKqMark2DObject(view), m_style(style) {
    m_nType = typeId;
    setName(name);
}

void CKqRegionMark::SetMaterial() { RunMarkMaterialDialog(this); }

void CKqRegionMark::SetHightLight() {
    if (!HasSegment() || !scene::Open_Segment_By_Key(m_key)) return;
    // UnSetHightLight tests the same flag, so a lock is taken off only for kinds that set one.
    if (m_style.lockColorOnHighlight) scene::Set_Rendering_Options("attribute lock = color");
    scene::Set_Color(m_style.highlightColor);
    scene::Close_Segment();
    m_highlight = 1;
}

void CKqRegionMark::UnSetHightLight() {
    if (!HasSegment() || !scene::Open_Segment_By_Key(m_key)) return;
    if (m_style.lockColorOnHighlight) scene::UnSet_One_Rendering_Option("attribute lock =(color =(lines))");
    scene::UnSet_Color();
    scene::Set_Color(m_style.restoredColor);
    scene::Close_Segment();
    m_highlight = 0;
}

bool CKqRegionMark::MoveObjByKey(unsigned int key, float step) {
    // The Windows virtual-key codes of the arrow keys. Other keys also answer true.
    constexpr unsigned int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
    switch (key) {
        case kLeft: MoveObjByLeft(step); break;
        case kUp: MoveObjByUp(step); break;
        case kRight: MoveObjByRight(step); break;
        case kDown: MoveObjByDown(step); break;
        default: break;
    }
    return true;
}

// Acts on whatever segment the caller has open.
void CKqRegionMark::SetVisibility() const {
    scene::Set_Visibility(m_style.visibility);
    if (m_style.secondVisibility != nullptr) scene::Set_Visibility(m_style.secondVisibility);
}

void CKqRegionMark::Redraw() {
    // The base goes first because it changes the visibility that is then set back to the style's.
    CKqMark2DObject::Redraw();
    if (GetStatus() != 1 || !HasSegment() || !scene::Open_Segment_By_Key(m_key)) return;
    SetVisibility();
    scene::Close_Segment();
}

// Leaves the new segment open for the caller to fill and close.
void CKqRegionMark::OpenNewStyledSegment() {
    m_key = scene::Open_Segment("");
    SetVisibility();
    scene::Set_Color(m_style.color);
    scene::Set_Rendering_Options(m_style.renderingOption);
    if (m_style.lineWeight > 0) scene::Set_Line_Weight(m_style.lineWeight);
}

// After true the segment is open and the caller must close it; after false there is nothing to
// close.
bool CKqRegionMark::OpenForRedraw() const {
    if (!HasSegment() || !scene::Open_Segment_By_Key(m_key)) return false;
    scene::Flush_Contents(".", "geometry");
    return true;
}

void CKqRegionMark::RefillSegment(const std::function<void()>& insert) const {
    if (!OpenForRedraw()) return;
    insert();
    scene::Close_Segment();
}

// The key is stored when the segment opens, so the save already finds the mark with its finished
// segment.
int CKqRegionMark::CreateSegment(const std::function<void()>& insert) {
    OpenNewStyledSegment();
    insert();
    scene::Close_Segment();
    CreateContralPoint();
    Save();
    return 1;
}
