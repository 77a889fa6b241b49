/*
 * Temporary geometry is drawn in a named child segment of a given parent, which is emptied at each
 * use so that only the latest drawing shows. The constructor of CTempDrawSegment leaves parent and
 * child open for the caller's inserts, and the destructor closes them.
 */
#include "operators/temp_drawing.h"

#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "platform/scene/kit.h"

namespace scene = plat::scene;

namespace {

constexpr const char* kTempSegment = "TempDrawLine";

}  // namespace

CTempDrawSegment::CTempDrawSegment(scene::Key parent, const TempDrawLook& look) {
    if (parent == -1 || !scene::Open_Segment_By_Key(parent)) return;
    // Set only once the parent is open, so the destructor closes exactly what was opened.
    m_open = true;
    scene::Open_Segment(kTempSegment);
    scene::Flush_Contents(".", "everything");
    scene::Set_Visibility(look.visibility);
    scene::Set_Color(look.color);
    scene::Set_Rendering_Options(look.rendering);
    if (look.weight != 0) scene::Set_Line_Weight(look.weight);
}

CTempDrawSegment::~CTempDrawSegment() {
    if (!m_open) return;
    // The first close ends the child and the second its parent.
    scene::Close_Segment();
    scene::Close_Segment();
}

void FlushTempDrawLine(scene::Key parent) {
    if (parent == -1 || !scene::Open_Segment_By_Key(parent)) return;
    // Opening by name also makes the segment if it is not there yet.
    scene::Open_Segment(kTempSegment);
    scene::Flush_Contents(".", "everything");
    scene::Close_Segment();
    scene::Close_Segment();
}

scene::Key Temp2DParent(const CTqModelView* modelView) {
    const CKqPaper* paper = modelView ? modelView->GetPaper() : nullptr;
    return paper ? paper->GetDrawingMarkKey() : -1;
}

scene::Key Temp3DParent(const CTqModelView* modelView) {
    const CKqPaper* paper = modelView ? modelView->GetPaper() : nullptr;
    return paper ? paper->GetDrawingMark3DKey() : -1;
}

void ClearTempDrawing(const CTqModelView* modelView) {
    FlushTempDrawLine(Temp2DParent(modelView));
    FlushTempDrawLine(Temp3DParent(modelView));
}
