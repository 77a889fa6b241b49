// Display switches of a data set: contour faces, showing and hiding the
// whole data set, transparency, element and node labels, and its markups.
#include <algorithm>
#include <string>
#include <vector>

#include "display/slice_table.h"
#include "display/sphere.h"
#include "files/color_ratio.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "markup/kq_mark_object.h"
#include "markup/mark_collect.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/face.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

// Applies display switches by opening one of the data set's segments, setting or removing an
// attribute on it, and closing it again. Switches for the whole data set act on m_key, while
// contour faces and the see-through mesh act on m_meshKey, which lies inside it. Labels and the
// slice get segments of their own below m_key, whose keys are kept so that they can be deleted
// later. Each successful open must be matched by a close on every path, or later calls would work
// in the wrong segment.
void CFileObject::ShowContour(int show) {
    if (!OpenSegment(m_meshKey)) return;
    scene::Set_Visibility(show ? "faces = on" : "faces = off");
    scene::Close_Segment();
}

void CFileObject::ShowFile(int show) {
    if (m_key == scene::kNoKey) return;
    // The state is remembered so that BuildHoops can apply it again to a new segment tree. Without
    // a segment the function has already returned, and the earlier state stands.
    m_shown = show;
    scene::Open_Segment_By_Key(m_key);
    if (show) {
        scene::Set_Visibility("everything = off, faces=on, edges=on, lights = on");
        // The lock set when hiding has to be lifted here, otherwise the segments below could not
        // use their own visibility. The query keeps the removal to the case where a lock is there.
        if (!scene::Show_One_Rendering_Option("attribute lock").empty()) {
            scene::UnSet_One_Rendering_Option("attribute lock = visibility");
        }
    } else {
        // The lock keeps every segment below from showing itself again.
        scene::Set_Visibility("everything = off");
        scene::Set_Rendering_Options("attribute lock = visibility");
    }
    scene::Close_Segment();
    // The marks of this data set follow it.
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app != nullptr ? app->getActiveDocument() : nullptr;
    CKqMarkCollect* marks = document != nullptr ? document->GetMarkCol() : nullptr;
    if (marks == nullptr) return;
    for (const std::string& guid : m_markups) {
        // The data set holds only identifiers of its marks, so one that is no longer in the
        // collection is simply passed over.
        if (CKqMarkObject* mark = marks->FindByGuid(guid)) {
            mark->SetStatus(show ? 1 : 0);
            mark->Redraw();
        }
    }
}

void CFileObject::UpdateTransparency() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    // The segment is opened last in the condition, so a missing document returns without leaving a
    // segment open.
    if (document == nullptr || !OpenSegment(m_key)) return;
    const CTIRN3DShowProp& switches = document->GetShowProp();
    if (switches.m_nTransparency) {
        // The switch holds a percentage and the scene takes a fraction: 25 becomes 0.25 for red,
        // green and blue alike, which leaves the hue unchanged.
        const double t = switches.m_fTransparency / 100.0f;
        scene::Set_Color(plat::sys::Format("faces = (transmission = (r=%f g=%f b=%f))", t, t, t));
    } else if (scene::Show_One_Color("faces").find("transmission") != std::string::npos) {
        scene::UnSet_One_Color("faces = transmission");
    }
    scene::Close_Segment();
}

// Works like UpdateTransparency, but on the mesh segment only, so the slice, which has its own
// segment beside the mesh, keeps its opacity. The amount comes from the same percentage, whether
// or not general transparency is switched on.
void CFileObject::ShowSliceThroughModel(bool through) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    if (document == nullptr || !OpenSegment(m_meshKey)) return;
    if (through) {
        const double t = document->GetShowProp().m_fTransparency / 100.0f;
        scene::Set_Color(plat::sys::Format("faces = (transmission = (r=%f g=%f b=%f))", t, t, t));
    } else if (scene::Show_One_Color("faces").find("transmission") != std::string::npos) {
        scene::UnSet_One_Color("faces = transmission");
    }
    scene::Close_Segment();
}

// The key is taken by reference and reset, so the member no longer names a deleted segment and a
// second call does nothing.
void CFileObject::DeleteLabels(scene::Key& key) {
    if (key == scene::kNoKey) return;
    scene::Delete_By_Key(key);
    key = scene::kNoKey;
}

void CFileObject::ShowElementID(bool show) {
    if (!show) {
        DeleteLabels(m_elementLabelKey);
    } else if (OpenSegment(m_key)) {
        m_elementLabelKey = scene::Open_Segment("elementId");
        // Shown again, the labels replace those already there.
        scene::Flush_Contents(".", "geometry");
        scene::Set_Visibility("text=on");
        for (const CElement* element : m_elements->GetElements()) {
            if (element == nullptr) continue;
            const std::string id = std::to_string(element->GetElementID());
            // The number is written at the middle of each visible face, so an element with three
            // visible faces shows it three times and one without visible faces not at all.
            for (int face : element->GetVisibleFaceIndexs()) {
                const MPoint3 middle = element->GetFaceMidPt(face);
                scene::Insert_Text(middle.x, middle.y, middle.z, id);
            }
        }
        scene::Close_Segment();
        scene::Close_Segment();
    }
    CComFunction::Update();
}

void CFileObject::ShowCellID(bool show) {
    if (!show) {
        DeleteLabels(m_cellLabelKey);
    } else if (OpenSegment(m_key)) {
        m_cellLabelKey = scene::Open_Segment("cellId");
        scene::Flush_Contents(".", "geometry");
        scene::Set_Visibility("text=on");
        // One flag per node id, so that a node shared by several visible faces is labelled once.
        std::vector<char> labelled(static_cast<std::size_t>(m_cells->GetCellCount()), 0);
        std::vector<int> nodes;
        for (const CElement* element : m_elements->GetElements()) {
            if (element == nullptr) continue;
            for (int face : element->GetVisibleFaceIndexs()) {
                nodes.clear();
                element->GetFaceIds(face, nodes);
                for (int id : nodes) {
                    const CCell* node = m_cells->GetCellById(id);
                    // The lookup comes before the flag is read, so an id without a node is never
                    // used as an index.
                    if (node == nullptr || labelled[static_cast<std::size_t>(id)]) continue;
                    labelled[static_cast<std::size_t>(id)] = 1;
                    // The first three data positions of a node serve as its x, y and z here.
                    scene::Insert_Text(node->GetData(0), node->GetData(1), node->GetData(2), std::to_string(id));
                }
            }
        }
        scene::Close_Segment();
        scene::Close_Segment();
    }
    CComFunction::Update();
}

// Refusing a known identifier keeps each one in the list at most once, which is why RemoveMarkUp
// can stop after erasing a single match.
bool CFileObject::AppendMarkUpToFile(const std::string& guid) {
    if (std::find(m_markups.begin(), m_markups.end(), guid) != m_markups.end()) return false;
    m_markups.push_back(guid);
    return true;
}

void CFileObject::RemoveMarkUp(const std::string& guid) {
    const auto found = std::find(m_markups.begin(), m_markups.end(), guid);
    if (found != m_markups.end()) m_markups.erase(found);
}

// Replaces the slice as a whole: the old segment is deleted first, so if the data set's own
// segment cannot be opened, no slice remains. Colours come from the texture parameters of the
// vertices, computed as for the mesh in node mode.
void CFileObject::BuildSlice() {
    if (m_sliceKey != scene::kNoKey) {
        scene::Delete_By_Key(m_sliceKey);
        m_sliceKey = scene::kNoKey;
    }
    if (!scene::Open_Segment_By_Key(m_key)) return;
    m_sliceKey = scene::Open_Segment("SliceObj");
    const CColorRatio ratio(CTqApplication::getApp() ? CTqApplication::getApp()->getActiveDocument() : nullptr, *this);
    std::vector<scene::Point> points;
    std::vector<int> faceList;
    std::vector<float> parameters;
    for (const CFace* face : m_sliceTable->GetFaces()) {
        // Vertices are not shared between faces.
        faceList.push_back(face->IsTriangle() ? 3 : 4);
        for (int id : face->GetCellIds()) {
            const CCell* node = m_sliceTable->GetCellById(id);
            float u = 0;
            float v = 0;
            MPoint3 at;
            // A missing node still adds a point and a parameter pair, so the indexes and the
            // announced vertex count stay in step.
            if (node != nullptr) {
                GetCellUVCoord(ratio, *node, u, v);
                at = node->GetCellPoint();
            }
            faceList.push_back(static_cast<int>(points.size()));
            points.emplace_back(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z));
            parameters.push_back(u);
            parameters.push_back(v);
        }
    }
    scene::Set_Color("faces=colormap");
    if (!points.empty()) {
        const scene::Key shell = scene::Insert_Shell(static_cast<int>(points.size()), points.data(),
                                                     static_cast<int>(faceList.size()), faceList.data());
        scene::Set_Rendering_Options("no color interpolation, no color index interpolation, texture interpolation");
        // Two floats were stored for each point in the order of the points, so the arrays match
        // from offset 0.
        scene::MSet_Vertex_Parameters(shell, 0, static_cast<int>(points.size()), 2, parameters.data());
    }
    scene::Close_Segment();
    scene::Close_Segment();
}

void CFileObject::UpdataShpere() {
    // A sphere that is switched off is not redrawn, so a refresh cannot bring it back.
    if (m_sphere->IsShow()) m_sphere->DrawShpere(this);
}
