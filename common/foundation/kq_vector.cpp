/*
 * Draws a data set's vector field as line arrows in a scene segment kept beneath the file's own
 * segment. DrawVector drives the work: it makes sure the segment exists, empties it, gathers
 * arrows from nodes or elements into m_arrows, and only then draws them. The two passes are needed
 * because an arrow's length depends on the range of magnitudes, which is known only after
 * gathering. Settings and that range live in the document's vector object, so they outlast a
 * single drawing. m_key links the steps: until BuildSegment has set it, RemoveVector and Show do
 * nothing.
 */
#include "foundation/kq_vector.h"

#include <cmath>
#include <string>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "foundation/vector_object.h"
#include "frame/document.h"
#include "frame/show_prop.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/variable_ref.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// A name that matches no variable gives -1, which the gathering methods read as a component of
// zero rather than as an error.
int PositionOf(const CContourDatas& variables, const std::string& name) {
    const CContourData* variable = CVariableRef(name).Get(variables);
    return variable ? variable->GetIndex() : -1;
}

// Red, green and blue from 0 to 1.
scene::Point UnitColour(COLORREF colour) {
    return {hueband::RedOf(colour) / 255.0f, hueband::GreenOf(colour) / 255.0f, hueband::BlueOf(colour) / 255.0f};
}

}  // namespace

int CKqVector::BuildSegment() {
    // An existing segment is reused, so repeated calls do not stack up segments under the file.
    if (m_key != scene::kNoKey) return 1;
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetFileByID(m_fileId) : nullptr;
    if (file == nullptr || file->GetKey() == scene::kNoKey) return 0;
    if (!scene::Open_Segment_By_Key(file->GetKey())) return 0;
    m_key = scene::Open_Segment("Vector");
    scene::Set_Visibility("everything=off,lines=on,lights=on");
    // Two segments are open at this point, the file's and the new one inside it, so two closes are
    // needed to restore the previous state.
    scene::Close_Segment();
    scene::Close_Segment();
    return 1;
}

void CKqVector::RemoveVector() {
    if (m_key == scene::kNoKey) return;
    // The segment is emptied but its key is kept and reopened straight away, so the next drawing
    // can go into it. Setting the visibility again also means that arrows hidden through
    // Show(false) become visible on the next DrawVector.
    scene::Flush_By_Key(m_key, "everything");
    scene::Open_Segment_By_Key(m_key);
    scene::Set_Visibility("everything=off,lines=on,lights=on");
    scene::Close_Segment();
}

void CKqVector::Show(bool show) {
    if (m_key == scene::kNoKey) return;
    scene::Open_Segment_By_Key(m_key);
    scene::UnSet_Visibility();
    scene::Set_Visibility(show ? "everything=off,lines=on,lights=on" : "everything=off");
    scene::Close_Segment();
}

void CKqVector::DrawVector(CFileObject* file) {
    CTqDocument* document = ActiveDocument();
    // BuildSegment comes last so that it runs only when there is a file and a document. It places
    // the segment under the file that m_fileId names, while the data are read from the file passed
    // in.
    if (file == nullptr || document == nullptr || BuildSegment() == 0) return;
    CVectorObject& settings = document->GetVectorObject();
    RemoveVector();
    // The starting values are chosen to give way to the first arrow: AddArrow accepts only
    // magnitudes above 0, and 2e63 is far beyond what its float components can reach.
    double max = 0;
    double min = 2e63;
    const CContourDatas& variables = *file->GetContourDatas();
    // A 2D data set has no third component, whatever W names.
    const Components components{PositionOf(variables, settings.GetUDirect()),
                                PositionOf(variables, settings.GetVDirect()),
                                file->Is3DMode() ? PositionOf(variables, settings.GetWDirect()) : -1};
    const CElementTable& elements = *file->GetElementTable();
    const CCellTable& cells = *file->GetCellTable();
    const MShowMode mode = document->GetShowProp().m_showMode;
    if (mode == NODE_MODE) {
        // Neighbouring faces share nodes, so this table, indexed by node id, limits a node to one
        // arrow. Ids must therefore lie between 0 and the cell count less one. Only nodes on
        // visible faces are visited.
        std::vector<char> used(static_cast<std::size_t>(cells.GetCellCount()), 0);
        std::vector<int> nodes;
        for (const CElement* element : elements.GetElements()) {
            if (element == nullptr) continue;
            for (int face : element->GetVisibleFaceIndexs()) {
                nodes.clear();
                element->GetFaceIds(face, nodes);
                for (int id : nodes) {
                    const CCell* cell = cells.GetCellById(id);
                    if (cell == nullptr || used[static_cast<std::size_t>(id)]) continue;
                    used[static_cast<std::size_t>(id)] = 1;
                    OnitialVectorOnCell(components, cell, max, min);
                }
            }
        }
    } else if (mode == ELEMENT_MODE) {
        for (const CElement* element : elements.GetElements()) {
            if (element != nullptr) OnitialVectorOnElem(components, element, max, min);
        }
    }
    // An empty drawing leaves the shared range as it was.
    if (!m_arrows.empty() && settings.GetRangeMax() == 0 && settings.GetRangeMin() == 0) settings.SetRange(max, min);
    const double range = std::fabs(settings.GetRangeMax() - settings.GetRangeMin());
    const double full = settings.GetVectorLengthRadio() * settings.GetDefualVectorLength();
    for (const Arrow& arrow : m_arrows) {
        // Equal magnitudes have no range to place them on: all are drawn full length.
        const double length = range > 0 ? full * std::fabs(arrow.magnitude - settings.GetRangeMin()) / range : full;
        const COLORREF colour =
            settings.GetColorType() != 0 ? settings.getColor(static_cast<float>(arrow.magnitude)) : settings.GetColor();
        DrawVectorGeom(length, arrow.position, arrow.direction, UnitColour(colour));
    }
    Clear();
    settings.m_nShown = 1;
    if (CTqModelView* modelView = document->getModelView()) modelView->update();
}

void CKqVector::OnitialVectorOnCell(const Components& components, const CCell* cell, double& max, double& min) {
    const scene::Point position(static_cast<float>(cell->GetData(0)), static_cast<float>(cell->GetData(1)),
                                static_cast<float>(cell->GetData(2)));
    // Inside the lambda, position is an index into the cell's data and hides the point declared
    // above. The first three entries hold the coordinates, and a negative index stands for an
    // absent component.
    const auto value = [cell](int position) { return position < 0 ? 0.0 : cell->GetData(position); };
    AddArrow(position, value(components.u), value(components.v), value(components.w), max, min);
}

void CKqVector::OnitialVectorOnElem(const Components& components, const CElement* element, double& max,
                                    double& min) {
    // An element has a single arrow, placed at its midpoint and not at its nodes.
    const MPoint3 centre = element->GetMidPt();
    const scene::Point position(static_cast<float>(centre.x), static_cast<float>(centre.y),
                                static_cast<float>(centre.z));
    const auto value = [element](int position) { return position < 0 ? 0.0 : element->GetData(position); };
    AddArrow(position, value(components.u), value(components.v), value(components.w), max, min);
}

void CKqVector::AddArrow(scene::Point position, double u, double v, double w, double& max, double& min) {
    const scene::Point vector(static_cast<float>(u), static_cast<float>(v), static_cast<float>(w));
    const double magnitude = scene::Compute_Vector_Length(vector);
    // A zero vector has no direction to draw. Leaving it out here also keeps it out of the range,
    // so min is the smallest magnitude actually drawn.
    if (magnitude <= 0) return;
    scene::Point direction;
    scene::Compute_Normalized_Vector(vector, direction);
    m_arrows.push_back({position, direction, magnitude});
    if (magnitude > max) max = magnitude;
    if (magnitude < min) min = magnitude;
}

int CKqVector::DrawVectorGeom(double length, scene::Point position, scene::Point direction, scene::Point colour) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return 0;
    const CVectorObject& settings = document->GetVectorObject();
    // A point `distance` from `from` along `unit`, narrowed to float.
    const auto step = [](const scene::Point& from, double distance, const scene::Point& unit) {
        return scene::Point(static_cast<float>(from.x + distance * unit.x), static_cast<float>(from.y + distance * unit.y),
                            static_cast<float>(from.z + distance * unit.z));
    };
    const scene::Point tip = step(position, length, direction);
    // The head's side is square to the direction; the z axis serves unless
    // the arrow runs along it.
    const bool alongX = direction.y == 0 && direction.z == 0 && std::fabs(direction.x) == 1;
    const bool alongZ = direction.x == 0 && direction.y == 0 && std::fabs(direction.z) == 1;
    const scene::Point reference = alongX || alongZ ? scene::Point(0, 1, 0) : scene::Point(0, 0, 1);
    scene::Point side;
    scene::Compute_Cross_Product(reference, direction, side);
    scene::Compute_Normalized_Vector(side, side);
    // The head's size comes from the settings alone and does not shrink with the arrow, so on an
    // arrow shorter than its head the base falls behind the starting position.
    const float head = static_cast<float>(settings.GetArrowLength() * settings.GetArrowScale());
    const scene::Point base = step(position, length - head, direction);
    // The arrow angle is the full opening at the tip, in radians, hence the half. A head of length
    // 2 with an angle of pi/2 gets barbs 2 to either side.
    const double halfWidth = head * std::tan(settings.GetArcArrowAngle() / 2);
    const scene::Point barb1 = step(base, halfWidth, side);
    const scene::Point barb2 = step(base, -halfWidth, side);
    if (!scene::Open_Segment_By_Key(m_key)) return 0;
    // The inner segment holds this arrow's three lines together with their colour, so Set_Color
    // does not recolour the arrows drawn before. Both segments are closed again below.
    scene::Open_Segment("");
    scene::Insert_Line(position, tip);
    scene::Insert_Line(tip, barb1);
    scene::Insert_Line(tip, barb2);
    scene::Set_Color(plat::sys::Format("lines=(r=%f g=%f b=%f)", colour.x, colour.y, colour.z));
    scene::Close_Segment();
    scene::Close_Segment();
    return 1;
}
