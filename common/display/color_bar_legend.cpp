// The colour bar's legend on the active view's drawing sheet: drawing,
// placement, offsets, show state, orientation, mesh and the change of map.
#include <algorithm>
#include <cmath>
#include <vector>

#include "display/builtin_color_maps.h"
#include "display/color_bar.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "markup/kq_paper.h"
#include "platform/scene/kit.h"
#include "propgrid/workspace_dim_information.h"

namespace scene = plat::scene;
using scene::Point;

namespace {

// Walks from the application through document and model view to the sheet and gives null as soon
// as one of them is missing. Draw and ReSetPosition rely on that null to do nothing while there is
// no view.
CKqPaper* ActivePaper() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    return modelView ? modelView->GetPaper() : nullptr;
}

// The property pane outlives the map: it lets go of the legend before the legend goes.
void ReleaseFromPropertyPane(const CColorMap& map) {
    // The pane is told by the map's guid, so the map must still exist at this point. Without an
    // application, a user interface or a pane nothing happens.
    CTqApplication* app = CTqApplication::getApp();
    CTqUIManager* ui = app ? app->getUIManager() : nullptr;
    if (CWorkSpaceDimInformation* properties = ui ? ui->GetMarkupPropPane() : nullptr) {
        properties->UpdataByDelete(map.getGuid());
    }
}

// Lengths count as well as characters: "1E+03" equals "1e+03", but "1.0" differs from "1.00". The
// characters pass as unsigned char because std::tolower is undefined for negative values.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

int CColorBar::Draw() {
    CKqPaper* paper = ActivePaper();
    if (!m_pColorMap || !paper) return 0;
    // Asked before SetList and SetReserve, which copy the bar's state into the map. Afterwards the
    // comparison would find no difference, and changed levels would keep the old place.
    const int modified = IsModifyColorBar();
    m_pColorMap->SetList(m_vecLevel);
    m_pColorMap->SetReserve(m_nReverse);
    scene::Open_Segment_By_Key(paper->GetSymbolKey());
    const int drawn = m_pColorMap->DrawColorMap();
    scene::Close_Segment();
    // Without levels (or a size) the map drew nothing: there is no legend to place.
    if (!drawn) return 1;
    if (!m_nPlaced || modified) {
        ReSetPosition();
        m_nPlaced = 1;
    } else {
        // The draw reset the legend's matrix; the user's place comes back.
        SetPosition(m_ptCurrent);
    }
    CComFunction::ForceUpdate();
    return 1;
}

int CColorBar::IsModifyColorBar() const {
    if (!m_pColorMap) return 1;
    const std::vector<std::string>& drawn = m_pColorMap->GetList();
    // The strength map fills in its own levels while drawing, so they need not match the bar's
    // list. Without this exit such a mismatch would send the legend back to its computed place at
    // the next draw.
    if (EqualNoCase(m_pColorMap->Getname(), "Strength Model") && !drawn.empty()) return 0;
    if (drawn.size() != m_vecLevel.size()) return 1;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!EqualNoCase(drawn[i], m_vecLevel[i])) return 1;
    }
    return m_nReverse != m_pColorMap->IsReserve() ? 1 : 0;
}

void CColorBar::ReSetPosition() {
    CKqPaper* paper = ActivePaper();
    if (!m_pColorMap || !paper) return;
    const auto sheetWidth = static_cast<float>(static_cast<int>(paper->GetPaperWidth()));
    const auto sheetHeight = static_cast<float>(static_cast<int>(paper->GetPaperHeight()));
    Point min, max;
    // Only differences of the corners are used, so the legend's present translation does not
    // matter. The box and the tip height are those of the last draw, so drawing comes first.
    scene::Compute_Circumcuboid_By_Key(m_pColorMap->GetMarkKey(), min, max);
    const float boxWidth = max.x - min.x, boxHeight = max.y - min.y;
    const float tipHeight = m_pColorMap->GetTipHeight();

    // With a background, its polygon's width places the legend.
    float backgroundWidth = -1;
    const scene::Key background = m_pColorMap->GetBackgroundKey();
    if (!CHoopsSettings::ColorBarHasNothing && background != -1) {
        std::vector<Point> corners;
        // Corners 0 and 1 are the bottom edge of the polygon that DrawColorBarBK inserts, so their
        // distance in x is its width.
        if (scene::Show_Polygon(background, corners) && corners.size() >= 2) {
            backgroundWidth = std::fabs(corners[1].x - corners[0].x);
        }
    }
    // On a 297 x 210 sheet with a background 100 wide and tips 10 high, a horizontal legend goes
    // to x = 148.5 - 50 = 98.5, y = 40. A vertical one with a background 40 wide and a box 100
    // high goes to x = 257, y = 105 - 50 + 21 = 76.
    if (m_pColorMap->GetOrientationType() == ORIENTATION_HORIZONTAL) {
        m_ptBase.x = backgroundWidth >= 0 ? sheetWidth / 2 - backgroundWidth / 2 : sheetWidth / 2 - boxWidth / 2;
        m_ptBase.y = std::fabs(4 * tipHeight);
    } else {
        m_ptBase.x = backgroundWidth >= 0 ? sheetWidth - backgroundWidth : sheetWidth - boxWidth - 20;
        m_ptBase.y = sheetHeight / 2 - boxHeight / 2 + 2.1f * tipHeight;
    }
    m_ptBase.z = 0;
    SetPosition(m_ptBase);
}

void CColorBar::SetPosition(const Point& position) {
    if (!m_pColorMap) return;
    // Remembered even when the segment does not exist yet, so that the next Draw can restore the
    // place.
    m_ptCurrent = position;
    const scene::Key key = m_pColorMap->GetMarkKey();
    if (key == -1 || !scene::Open_Segment_By_Key(key)) return;
    scene::Matrix matrix;
    // The translation in elements 12 to 14 is overwritten, not added to, so repeating a call
    // changes nothing. The other elements keep their values, or those of the identity when the
    // segment has no matrix.
    if (!scene::Show_Modelling_Matrix(matrix)) scene::Compute_Identity_Matrix(matrix);
    matrix[12] = position.x;
    matrix[13] = position.y;
    matrix[14] = position.z;
    scene::Set_Modelling_Matrix(matrix);
    scene::Close_Segment();
}

// Starts from the computed place, not the current one, so offsets do not add up: base y 76 and
// offset 5 give 81 however often it is called.
void CColorBar::UpdataPosition() { SetPosition({m_ptBase.x, m_ptBase.y + m_fColorBarMoveRadio, 0}); }

void CColorBar::UpdataPositionLeftRight() {
    SetPosition({m_ptBase.x + m_fColorBarMoveLeftRightRadio, m_ptBase.y, 0});
}

CColorBar::~CColorBar() {
    if (m_pColorMap) ReleaseFromPropertyPane(*m_pColorMap);
}

void CColorBar::ChangeType(const int& type) {
    if (!m_pColorMap || m_pColorMap->GetColorMapType() == type) return;
    // The state is read out now because the map that holds it is destroyed before its successor
    // exists.
    const int shown = IsShow();
    const double max = m_pColorMap->GetMax(), min = m_pColorMap->GetMin();
    const int orientation = m_pColorMap->GetOrientationType();
    const int spare = m_pColorMap->GetSpareSetting();
    const int mesh = m_pColorMap->IsMesh();
    // The picked marks may hold the legend about to be replaced.
    CComFunction::DeSignalSelectedAll();
    ReleaseFromPropertyPane(*m_pColorMap);
    m_pColorMap.reset();
    if (!Create(type)) return;
    m_pColorMap->SetMaxMinValue(max, min);
    m_pColorMap->SetOrientationType(orientation);
    m_pColorMap->SetSpareSetting(spare);
    m_pColorMap->SetMesh(mesh);
    if (shown) {
        Show();
    } else {
        Hide();
    }
    CComFunction::ForceUpdate();
}

int CColorBar::IsShow() const { return m_pColorMap ? m_pColorMap->GetStatus() : 0; }

void CColorBar::Show() {
    if (!m_pColorMap) return;
    m_pColorMap->SetStatus(1);
    m_pColorMap->Redraw();
}

void CColorBar::Hide() {
    if (!m_pColorMap) return;
    m_pColorMap->SetStatus(0);
    m_pColorMap->Redraw();
}

int CColorBar::IsHorizontal() const {
    return m_pColorMap && m_pColorMap->GetOrientationType() == ORIENTATION_HORIZONTAL ? 1 : 0;
}

// The map reads the orientation when it draws. IsModifyColorBar does not look at it, so a
// following Draw with unchanged levels keeps the old place unless ReSetPosition is called.
void CColorBar::Sethorizontal() {
    if (m_pColorMap) m_pColorMap->SetOrientationType(ORIENTATION_HORIZONTAL);
}

void CColorBar::SetVertiacl() {
    if (m_pColorMap) m_pColorMap->SetOrientationType(ORIENTATION_VERTICAL);
}

int CColorBar::IsMesh() const { return m_pColorMap ? m_pColorMap->IsMesh() : 0; }

void CColorBar::ShowColorMapMesh() {
    if (m_pColorMap) m_pColorMap->SetMesh(1);
}

void CColorBar::HideColorMapMesh() {
    if (m_pColorMap) m_pColorMap->SetMesh(0);
}
