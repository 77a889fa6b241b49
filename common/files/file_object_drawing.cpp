// The data set's segment tree, its shell of visible faces and the shell's
// colours, and the refresh that re-applies the document's display switches.
#include <vector>

#include "display/color_bar.h"
#include "display/color_map.h"
#include "display/contour_line_table.h"
#include "display/sphere.h"
#include "setup/anchor_table.h"
#include "files/color_ratio.h"
#include "files/file_object.h"
#include "foundation/kq_vector.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"
#include "shapes/plane_param.h"

namespace scene = plat::scene;

namespace {

// Builds the segments of a data set, fills the mesh segment with one shell of the visible faces,
// and colours that shell by element or by node. BuildHoops goes through the whole chain: it
// deletes the old tree, forgets the keys, opens new segments, restores visibility, then calls
// BuildShell and UpdateColor. BuildShell records in m_shellOrder which node and element each shell
// point and face came from, and the colouring relies on that record to address the shell.
// UpdateFile applies the switches to what is already built, without making a new shell.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// True when every node of the face is in the table: a face naming an
// unknown node is left out of the shell.
bool AllNodesKnown(const CCellTable& cells, const std::vector<int>& nodes) {
    for (int id : nodes) {
        if (cells.GetCellById(id) == nullptr) return false;
    }
    return true;
}

}  // namespace

// True means the segment is now open and the caller has to close it once; on false there is
// nothing to close.
bool CFileObject::OpenSegment(scene::Key key) { return key != scene::kNoKey && scene::Open_Segment_By_Key(key); }

// Resets keys without deleting anything, because BuildHoops has just deleted the segment that
// contained them. An object that keeps a key below m_key has to be reset here too, or it would go
// on using a segment that is gone.
void CFileObject::ForgetSegments() {
    m_meshKey = scene::kNoKey;
    m_shellKey = scene::kNoKey;
    m_sliceKey = scene::kNoKey;
    m_elementLabelKey = scene::kNoKey;
    m_cellLabelKey = scene::kNoKey;
    m_shellOrder = {};
    m_vector->ForgetSegment();
    m_contourLines->ForgetSegment();
    m_sphere->ForgetSegment();
    m_anchorBars.ResetKey();
    m_anchorTable->ResetKey();
    for (const auto& plane : m_planes) plane->ForgetSegment();
}

void CFileObject::BuildHoops() {
    CTqDocument* document = ActiveDocument();
    const CTqModelView* modelView = document ? document->getModelView() : nullptr;
    // Tested before the deletion, so without a view the existing tree stays as it is.
    if (modelView == nullptr || modelView->getTqBaseView() == nullptr) return;
    if (m_key != scene::kNoKey) {
        scene::Delete_By_Key(m_key);
        m_key = scene::kNoKey;
        ForgetSegments();
    }
    if (!OpenSegment(document->GetRootKey())) return;
    m_key = scene::Open_Segment(plat::sys::Format("FileObj_%d", m_id));
    scene::Set_Rendering_Options("no lighting interpolation");
    m_meshKey = scene::Open_Segment("mesh");
    // Three closes match the three opens: the mesh, the data set and the document's root.
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Close_Segment();
    // A rebuilt data set keeps being shown or hidden as it was.
    ShowFile(m_shown);
    BuildShell();
    UpdateColor();
}

// Writes each visible face of each element that is not hidden into one shell. Points are shared
// between faces, which lets node colours run smoothly across them. m_shellOrder is filled in the
// same order as the shell, so entry n of its lists describes point n or face n.
void CFileObject::BuildShell() {
    if (m_meshKey == scene::kNoKey) return;
    m_shellKey = scene::kNoKey;
    m_shellOrder = {};
    m_shellFaceColoured = false;
    // Only the geometry is flushed; attributes such as the visibility set by ShowMesh and
    // ShowContour survive a new shell.
    scene::Flush_By_Key(m_meshKey, "geometry");

    CTqDocument* document = ActiveDocument();
    const bool deformed = document != nullptr && document->GetShowProp().m_nPlayback != 0;
    m_shellOrder.displaced = deformed;
    const CCellTable& cells = *m_cells;
    // Maps a node id to its point in the shell, with -1 for a node not used yet. Faces 12 7 30 and
    // 7 12 45 give the points 0 1 2 and 1 0 3, so four points serve both.
    std::vector<int> pointOf(static_cast<std::size_t>(cells.GetCellCount()), -1);
    std::vector<scene::Point> points;
    std::vector<int> faceList;
    std::vector<int> nodes;
    for (const CElement* element : m_elements->GetElements()) {
        if (element == nullptr || element->GetVisibleFaceSize() == 0) continue;
        if (m_elements->IsHide(element->GetElementID())) continue;
        for (int face : element->GetVisibleFaceIndexs()) {
            nodes.clear();
            element->GetFaceIds(face, nodes);
            // The whole face is checked before its count is written, since a face abandoned
            // halfway would corrupt the list for every face after it.
            if (nodes.empty() || !AllNodesKnown(cells, nodes)) continue;
            faceList.push_back(static_cast<int>(nodes.size()));
            for (int id : nodes) {
                int& point = pointOf[static_cast<std::size_t>(id)];
                if (point < 0) {
                    point = static_cast<int>(points.size());
                    MPoint3 at = cells.GetCellById(id)->GetCellPoint();
                    if (deformed) {
                        const MPoint3 moved = cells.GetCellDisplacement(id);
                        at = MPoint3(at.x + moved.x, at.y + moved.y, at.z + moved.z);
                    }
                    points.emplace_back(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z));
                    // Added together with the point itself, so the position in pointNodes equals
                    // the point's index in the shell.
                    m_shellOrder.pointNodes.push_back(id);
                }
                faceList.push_back(point);
            }
            m_shellOrder.faceElements.push_back(element->GetElementID());
            m_shellOrder.faceIndexes.push_back(face);
        }
    }

    OpenSegment(m_meshKey);
    if (document != nullptr) {
        // Edges and faces are only switched on here; switching them off is left to ShowMesh and
        // ShowContour.
        if (document->GetShowProp().m_nMesh) scene::Set_Visibility("edges=on");
        if (document->GetShowProp().m_nContour) scene::Set_Visibility("faces=on");
    }
    scene::Set_Variable_Edge_Weight("0.5 pt");
    scene::Set_Color("edges = red");
    if (!points.empty() && faceList.size() > 1) {
        m_shellKey = scene::Insert_Shell(static_cast<int>(points.size()), points.data(),
                                         static_cast<int>(faceList.size()), faceList.data());
    } else {
        // With no shell inserted, the record is emptied too, so that it does not describe points
        // and faces that do not exist.
        m_shellOrder = {};
    }
    scene::Close_Segment();
}

void CFileObject::UpdateColor() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    if (document->GetShowProp().m_showMode != NODE_MODE) {
        UpdateColorOnElementMode();
    } else {
        UpdateColorOnCellMode();
    }
}

// The element's ratio selects a colour from the map, and its byte channels are scaled to the range
// 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
void CFileObject::GetElementColor(const CColorRatio& ratio, const CElement& element, HPoint& colour) const {
    const COLORREF rgb = ratio.ColorBar()->GetColorMap()->getColor(ratio.ForElement(element));
    colour.Set(hueband::RedOf(rgb) / 255.0f, hueband::GreenOf(rgb) / 255.0f, hueband::BlueOf(rgb) / 255.0f);
}

// The ratio alone selects the place in the colour map. The second coordinate stays 0 because the
// map is read along one direction.
void CFileObject::GetCellUVCoord(const CColorRatio& ratio, const CCell& node, float& u, float& v) const {
    u = ratio.ForNode(node);
    v = 0;
}

// Gives each face of the shell one flat colour, taken from its element. It needs the shell and the
// face order recorded by BuildShell, and returns without changes if the shell is absent.
void CFileObject::UpdateColorOnElementMode() {
    if (m_key == scene::kNoKey || m_shellKey == scene::kNoKey) return;
    const CColorRatio ratio(ActiveDocument(), *this);
    // Without a colour map there is nothing to take the colours from.
    if (ratio.ColorBar() == nullptr || ratio.ColorBar()->GetColorMap() == nullptr) return;
    std::vector<scene::Rgb> colours;
    colours.reserve(m_shellOrder.faceElements.size());
    HPoint colour;
    int colouredElement = -1;
    for (int id : m_shellOrder.faceElements) {
        // The faces of one element follow each other.
        if (id != colouredElement) {
            const CElement* element = m_elements->GetElementById(id);
            // Black is the fallback for an id whose element is not found; the face still gets an
            // entry, so the colours after it stay on their own faces.
            colour = HPoint(0, 0, 0);
            if (element != nullptr) GetElementColor(ratio, *element, colour);
            colouredElement = id;
        }
        colours.push_back({colour.x, colour.y, colour.z});
    }
    scene::Open_Segment_By_Key(m_key);
    // Removes the colour set on the data set's segment, among it the colour map setting that node
    // mode leaves there.
    if (!scene::Show_Color().empty()) scene::UnSet_Color();
    scene::Close_Segment();
    // Remembers whether the shell now carries face colours, which tells UpdateColorOnCellMode that
    // it must remove them.
    m_shellFaceColoured =
        scene::MSet_Face_Colors_By_Value(m_shellKey, "faces", 0, static_cast<int>(colours.size()), colours.data());
}

void CFileObject::UpdateColorOnCellMode() {
    if (m_key == scene::kNoKey || m_shellKey == scene::kNoKey) return;
    int pointCount = 0;
    int faceListLength = 0;
    scene::Show_Shell_Size(m_shellKey, pointCount, faceListLength);
    // Two floats per point, all starting at 0: point 3 uses positions 6 and 7. A point without a
    // known node keeps the pair 0, 0.
    std::vector<float> parameters(static_cast<std::size_t>(pointCount) * 2, 0.0f);
    const CColorRatio ratio(ActiveDocument(), *this);
    // The smaller of the two counts is used, so neither the recorded nodes nor the parameter array
    // is read or written past its end.
    const std::size_t known = std::min(m_shellOrder.pointNodes.size(), static_cast<std::size_t>(pointCount));
    for (std::size_t point = 0; point < known; ++point) {
        const CCell* node = m_cells->GetCellById(m_shellOrder.pointNodes[point]);
        if (node != nullptr) GetCellUVCoord(ratio, *node, parameters[2 * point], parameters[2 * point + 1]);
    }
    scene::Open_Segment_By_Key(m_key);
    scene::Set_Color("faces=colormap");
    scene::Set_Rendering_Options("no color interpolation, no color index interpolation, texture interpolation");
    scene::Close_Segment();
    // Face colours of element mode would hide the colour map.
    if (m_shellFaceColoured) {
        scene::MUnSet_Face_Colors(m_shellKey, 0, static_cast<int>(m_shellOrder.faceElements.size()));
        m_shellFaceColoured = false;
    }
    scene::MSet_Vertex_Parameters(m_shellKey, 0, pointCount, 2, parameters.data());
}

// Brings the drawing in line with the document's switches. The shell is not rebuilt, so newly
// hidden elements or changed displacements show in it only after BuildShell has run.
void CFileObject::UpdateFile() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    const CTIRN3DShowProp& switches = document->GetShowProp();
    ShowMesh(switches.m_nMesh, switches.m_nBoundaryMesh);
    ShowContour(switches.m_nContour);
    UpdateTransparency();
    UpdataShpere();
    UpdateColor();
    UpdateSameValueLine();
    UpdateAnchorBar();
}

void CFileObject::UpdateAnchorBar() { m_anchorTable->Build(this); }

// Contour lines follow their own switch in the document, and without an active document their
// state is left alone.
void CFileObject::UpdateSameValueLine() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    ShowSameValueLine(document->GetShowProp().m_nSameValueLine);
}
