/*
 * Marks nodes whose value lies in the chosen range with spheres whose radius and colour follow
 * that value. DrawShpere leads the work: it makes or empties the segment, runs a pass over each
 * chosen node set, and turns the collected records into subsegments. The passes hand their nodes
 * to Probe, which decides on a sphere and stores it in m_records. ForgetSegment has to be called
 * once the data set's segment is deleted, because BuildSegment takes any key it holds for a live
 * one.
 */
#include "display/sphere.h"

#include "display/contour_data.h"
#include "display/slice_table.h"
#include "display/slices_object.h"
#include "display/sphere_object.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/face.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

namespace {

constexpr const char* kVisible = "everything=off,faces=on,lights=on";
constexpr const char* kShape = "?Include Library/sphereSegment";

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// The place of the variable in the value vectors of a list, -1 without it.
int PositionIn(const CContourDatas* list, const std::string& name) {
    const CContourData* variable = list ? list->GetContourData(name) : nullptr;
    return variable ? variable->GetIndex() : -1;
}

}  // namespace

int CSphere::BuildSegment() {
    if (m_key != scene::kNoKey) return 1;
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetFileByID(m_fileId) : nullptr;
    if (file == nullptr || !scene::Open_Segment_By_Key(file->GetKey())) return 0;
    m_key = scene::Open_Segment("Sphere");
    scene::Set_Visibility(kVisible);
    scene::Set_Rendering_Options("lighting interpolation = phong");
    // One close is for "Sphere", the other for the data set's segment it was made under.
    scene::Close_Segment();
    scene::Close_Segment();
    m_shown = true;
    return 1;
}

// The set is part of the key because the slice table numbers its plane nodes from 0 on its own:
// node 5 of the slice and node 5 of the model are different nodes.
void CSphere::AppendShpereParam(NodeSet set, int id, const HPoint& centre, const double& radius,
                                const HPoint& colour) {
    m_records.emplace(std::make_pair(static_cast<int>(set), id), Record{centre, radius, colour});
}

int CSphere::IsExitCell(NodeSet set, int id) const {
    return m_records.count(std::make_pair(static_cast<int>(set), id)) ? 1 : 0;
}

void CSphere::Show(bool show) {
    if (!scene::Open_Segment_By_Key(m_key)) return;
    scene::UnSet_Visibility();
    scene::Set_Visibility(show ? kVisible : "everything = off");
    scene::Close_Segment();
    m_shown = show;
}

void CSphere::removeShpere() {
    if (!scene::Open_Segment_By_Key(m_key)) return;
    scene::Flush_Contents(".", "everything");
    // The flush takes the segment's attributes along with its contents, so visibility and shading
    // are set again.
    scene::Set_Visibility(kVisible);
    scene::Set_Rendering_Options("lighting interpolation = phong");
    scene::Close_Segment();
}

// lo and hi are the variable's full range and scale the radius, while min and max only select
// which nodes get a sphere. When the variable is not found, known stays false and Probe makes no
// sphere.
CSphere::Pass CSphere::MakePass(CFileObject* file, const CSphereObject& settings, int position,
                               const std::string& name, double min, double max) const {
    Pass pass{settings, position, 0, 0, false, min, max};
    if (const CContourData* variable = CSphereObject::FindRadioVariable(file, name)) {
        pass.lo = static_cast<float>(variable->GetMinValue());
        pass.hi = static_cast<float>(variable->GetMaxValue());
        pass.known = true;
    }
    return pass;
}

void CSphere::Probe(NodeSet set, const CCell& node, const Pass& pass) {
    const double v = node.GetData(pass.position);
    // Written as a negation so that a NaN value, which fails the comparisons, is left out too.
    if (!(pass.min <= v && v <= pass.max)) return;
    const float ratio = pass.known ? CSphereObject::RadioInRange(static_cast<float>(v), pass.lo, pass.hi) : 0.0f;
    const CSphereObject& settings = pass.settings;
    const float size = settings.GetBaseSize() > 0 ? static_cast<float>(settings.GetBaseSize()) : 1.0f;
    const double scale = settings.GetScale() > 0 ? settings.GetScale() : 1.0;
    // A base size or scale of zero or less has been replaced by 1. With ratio 0.5, size 2 and
    // scale 3 the radius is 3.
    const double radius = static_cast<double>(ratio * size) * scale;
    if (!(radius > 0)) return;
    const COLORREF rgb = settings.getColor(static_cast<float>(v));
    // A COLORREF keeps red in its lowest byte: 0x0080FF gives red 1, green about 0.502 and blue 0.
    const HPoint colour((rgb & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, ((rgb >> 16) & 0xFF) / 255.0f);
    const MPoint3 at = node.GetCellPoint();
    AppendShpereParam(set, node.GetCellId(),
                      HPoint(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z)), radius,
                      colour);
}

void CSphere::OnitialSphere_OnQM(CFileObject* file, const std::string& name, double min, double max) {
    CTqDocument* document = ActiveDocument();
    const CSliceTable* slice = file->GetSliceTable();
    if (document == nullptr || slice == nullptr) return;
    // Plane nodes carry their values at the places of the document's list.
    const Pass pass = MakePass(file, *document->GetShereSetParam(),
                               PositionIn(document->GetTirnContour().GetContourDataCol(), name), name, min, max);
    // A plane node used by several faces is probed for each of them; the first record stays.
    for (const CFace* face : slice->GetFaces()) {
        for (int id : face->GetCellIds()) {
            if (const CCell* node = slice->GetCellById(id)) Probe(kSliceNodes, *node, pass);
        }
    }
}

// A node counts as soon as one face still shown uses it. Values are read at the places of the
// file's own variable list, not the document's as on the slice.
void CSphere::OnitialShpere_OnBlank(CFileObject* file, const std::string& name, double min, double max) {
    CTqDocument* document = ActiveDocument();
    const CCellTable* cells = file->GetCellTable();
    CFaceTable* faces = file->GetFaceTable();
    if (document == nullptr || cells == nullptr || faces == nullptr) return;
    const Pass pass =
        MakePass(file, *document->GetShereSetParam(), PositionIn(file->GetContourDatas(), name), name, min, max);
    for (const auto& [key, face] : faces->GetFaces()) {
        if (!face->IsShowFace()) continue;
        for (int id : face->GetCellIds()) {
            if (const CCell* node = cells->GetCellById(id)) Probe(kBlankNodes, *node, pass);
        }
    }
}

void CSphere::OnitialSphere(CFileObject* file, const CElement* element, const std::string& name, double min,
                            double max) {
    CTqDocument* document = ActiveDocument();
    const CCellTable* cells = file->GetCellTable();
    if (document == nullptr || cells == nullptr) return;
    PlaceOnElement(*element, *cells,
                   MakePass(file, *document->GetShereSetParam(), PositionIn(file->GetContourDatas(), name), name,
                            min, max));
}

// Neighbouring elements share nodes, so a node that has a record is passed over before its radius
// and colour are worked out again. A node that Probe turned down leaves no mark and is tested
// again.
void CSphere::PlaceOnElement(const CElement& element, const CCellTable& cells, const Pass& pass) {
    for (int id : element.GetOrigCellIds()) {
        const CCell* node = cells.GetCellById(id);
        if (node == nullptr || IsExitCell(kModelNodes, id)) continue;
        Probe(kModelNodes, *node, pass);
    }
}

void CSphere::DrawShpere(CFileObject* file) {
    CTqDocument* document = ActiveDocument();
    if (file == nullptr || document == nullptr || document->getModelView() == nullptr ||
        document->getModelView()->getTqBaseView() == nullptr) {
        return;
    }
    if (BuildSegment() == 0) return;
    // The old spheres go before the sets are examined, so that switching every set off still
    // clears them from the view.
    removeShpere();
    CSphereObject& settings = *document->GetShereSetParam();
    const bool onSlice = settings.IsShowOnSlice() && document->GetSlicesObj()->IsShow();
    const bool onBlank = settings.IsShowOnBlank() && document->GetBlankObj().IsShow();
    const bool onModel = settings.IsShowOnModel() != 0;
    if (!onSlice && !onBlank && !onModel) {
        CComFunction::ForceUpdate();
        return;
    }
    const std::string name = settings.GetVariableName();
    const double min = settings.GetMinValue();
    const double max = settings.GetMaxValue();
    if (onSlice) OnitialSphere_OnQM(file, name, min, max);
    if (onBlank) OnitialShpere_OnBlank(file, name, min, max);
    if (onModel && file->GetElementTable() != nullptr && file->GetCellTable() != nullptr) {
        const CElementTable& elements = *file->GetElementTable();
        const Pass pass = MakePass(file, settings, PositionIn(file->GetContourDatas(), name), name, min, max);
        // Ids run from 1 to the element count, and an id without an element is passed over.
        for (int id = 1; id <= elements.GetElementSize(); ++id) {
            if (const CElement* element = elements.GetElementById(id)) {
                PlaceOnElement(*element, *file->GetCellTable(), pass);
            }
        }
    }

    scene::Open_Segment(kShape);
    // The shared shape is drawn only while its segment is empty; later draws just include it.
    if (scene::Show_Existence("geometry") == 0) scene::Insert_Sphere(scene::Point(0, 0, 0), 1);
    scene::Close_Segment();
    scene::Open_Segment_By_Key(m_key);
    for (const auto& [key, record] : m_records) {
        scene::Open_Segment("");
        scene::Set_Color(plat::sys::Format("faces = (r=%f g=%f b=%f)", static_cast<double>(record.colour.x),
                                           static_cast<double>(record.colour.y), static_cast<double>(record.colour.z)));
        scene::Include_Segment(kShape);
        const auto r = static_cast<float>(record.radius);
        // The centre stands in the last row: with r = 2 and centre (10, 0, 0), the unit sphere's
        // point (1, 0, 0) lands at (12, 0, 0).
        scene::Set_Modelling_Matrix(
            {r, 0, 0, 0, 0, r, 0, 0, 0, 0, r, 0, record.centre.x, record.centre.y, record.centre.z, 1});
        scene::Set_Rendering_Options("attribute lock = color");
        scene::Close_Segment();
    }
    // AppendShpereParam keeps existing records, so without this the next draw would show the old
    // radii and colours.
    m_records.clear();
    settings.SetDrawn(1);
    scene::Close_Segment();
    CComFunction::ForceUpdate();
}
