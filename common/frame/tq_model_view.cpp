/*
 * Sets up and drives the 3D view of one document: camera tools, picking tool, drawing sheet, logos
 * and fitting. The order in init matters, since InitialLogo draws on the sheet that InitPaper
 * makes, and without a view the steps do nothing. The view is borrowed, while the sheet and the
 * picking tool are owned here, so the destructor detaches what the view still refers to before
 * they are freed. Fitting goes through FitToFreeSheet, which limits the model to the part of the
 * sheet the legend leaves free.
 */
#include "frame/tq_model_view.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/library_folder.h"
#include "frame/logo_image.h"
#include "frame/selection_colour.h"
#include "frame/sheet_fit_area.h"
#include "frame/tq_base_view.h"
#include "frame/tq_selection_set.h"
#include "markup/kq_paper.h"
#include "operators/camera_manipulate.h"
#include "operators/select_aperture.h"
#include "operators/view_pan.h"
#include "operators/view_rotate.h"
#include "operators/view_rotate_relative.h"
#include "operators/view_zoom.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/view_modes.h"

namespace fs = std::filesystem;
namespace scene = plat::scene;

namespace {

// Above the program's tool (5), so the picking sees an event first.
constexpr int kSelectAperturePriority = 110;

struct Logo {
    const char* file;
    scene::Point place;  // on the sheet
};

// The order matters: InitialLogo empties the logo segment while drawing the first entry and adds
// the others to it.
constexpr std::array<Logo, 3> kLogos = {{
    {"logo.png", {28, 200, 0}},
    {"vobnar_logo.png", {265, 10, 0}},
    {"oblu_logo.png", {285, 10, 0}},
}};

}  // namespace

CTqModelView::CTqModelView(CTqDocument* document) : m_pDocument(document), m_fLogoScaleDivisor(kLogoScaleDivisor) {}

CTqModelView::~CTqModelView() {
    // A program tool refers to its model view (and the sheet it draws on)
    // until it is deleted, and the view outlives the model view.
    if (m_pView) m_pView->SetTqOperator(nullptr);
    // The view's event manager holds only a raw pointer to the picking tool, so it must let go
    // before m_pSelectAperture deletes the tool, which happens after this body.
    if (m_pView && m_pSelectAperture) {
        m_pView->GetEventManager()->UnRegisterHandler(m_pSelectAperture.get(), scene::HMouseListener::GetType());
    }
}

HTqSelectionSet* CTqModelView::getSelectionSet() const {
    // The cast gives null when the view's selection set is of another type, so callers must expect
    // null even with a view set.
    return m_pView ? dynamic_cast<HTqSelectionSet*>(m_pView->GetSelection()) : nullptr;
}

void CTqModelView::init() {
    initBaseOperator();
    initSelectAperture();
    InitPaper();
    InitialLogo();
    if (m_pView) m_pView->Update();
}

void CTqModelView::initBaseOperator() {
    if (!m_pView) return;
    // One manipulator drives the view's camera, a second one the axis triad;
    // each owns its own four tools.
    const auto manipulator = [view = m_pView] {
        return HIOpCameraManipulate::CreateMouseOperator("TIRN3D", view, 0, 1, new HOpViewRotate(view),
                                                         new HOpViewPan(view), new HOpViewZoom(view),
                                                         new HOpViewRotateRelative(view, 0, 1), false);
    };
    // The lambda runs once for each setter, so that the view never holds one operator in both
    // roles.
    localSetOperator(manipulator());
    m_pView->SetAxisManipulateOperator(manipulator());
}

void CTqModelView::initSelectAperture() {
    scene::HSelectionSet* selection = m_pView ? m_pView->GetSelection() : nullptr;
    if (!selection) return;
    // A repeated call keeps the tool already registered and only sets the colours again, so
    // changed settings can be applied without a second handler.
    if (!m_pSelectAperture) {
        m_pSelectAperture = std::make_unique<HTqOpSelectAperture>(m_pView, 0, 1);
        m_pView->GetEventManager()->RegisterHandler(m_pSelectAperture.get(), scene::HMouseListener::GetType(),
                                                    kSelectAperturePriority);
    }
    selection->SetSelectionFaceColor(SelectionColour(CHoopsSettings::PolygonSelectionColor));
    selection->SetSelectionEdgeColor(SelectionColour(CHoopsSettings::LineSelectionColor));
    selection->SetSelectionMarkerColor(SelectionColour(CHoopsSettings::MarkerSelectionColor));
}

void CTqModelView::InitPaper() {
    // The sheet is made once; a later call keeps it and whatever has been drawn on it.
    if (m_pPaper || !m_pView) return;
    m_pPaper = std::make_unique<CKqPaper>(m_pView);
    m_pPaper->DrawingPaper();
}

void CTqModelView::InitialLogo() {
    if (!m_pPaper) return;
    const fs::path folder = TqInstallationFolder() / "config" / "IconImage";
    for (std::size_t i = 0; i < kLogos.size(); ++i) {
        const fs::path file = folder / kLogos[i].file;
        std::error_code error;
        // A missing file skips just this logo, whereas an image that cannot be read or is empty
        // ends the whole loop below. The error code keeps exists from throwing.
        if (!fs::exists(file, error)) continue;
        std::string format;
        int width = 0, height = 0;
        std::vector<scene::HPixelRGBA> pixels;
        if (!CComFunction::ReadImage(file, format, width, height, pixels) || format.empty() || pixels.empty() ||
            width == 0 || height == 0) {
            return;
        }
        // The two Close_Segment calls at the end of the pass undo what this opens. A false answer
        // returns without closing, so it must mean that nothing was left open.
        if (!OpenLogoSegment(*m_pPaper)) return;
        // Only the first logo clears the segment; doing so for each one would remove the logos
        // drawn just before.
        if (i == 0) scene::Flush_Contents(".", "everything");
        scene::Set_Selectability("off");
        // The zero depth range places the logos in front of the model, and the line after this
        // keeps the model's cutting planes from cutting them.
        scene::Set_Rendering_Options("depth range=(0,0)");
        scene::Set_Visibility("cutting planes = off,cut edges=off");
        const scene::Point& place = kLogos[i].place;
        scene::Insert_Image(place.x, place.y, place.z, format, width, height, pixels.data());
        scene::Close_Segment();
        scene::Close_Segment();
    }
}

void CTqModelView::localSetOperator(scene::HBaseOperator* op) {
    if (m_pView) m_pView->SetOperator(op);
}

void CTqModelView::localSetTqOperator(scene::HBaseOperator* op) {
    // Without a view the tool is still held at the end of the function and is deleted there; with
    // one, release gives up ownership so that only the view deletes it.
    std::unique_ptr<scene::HBaseOperator> handedOver(op);
    if (m_pView) m_pView->SetTqOperator(handedOver.release());
}

void CTqModelView::update() {
    if (m_pView) m_pView->Update();
}

void CTqModelView::setViewType(std::string type) {
    struct Direction {
        const char* name;
        int mode;
    };
    static constexpr std::array<Direction, 7> kDirections = {{
        {"FRONT", scene::HViewFront},
        {"BACK", scene::HViewBack},
        {"RIGHT", scene::HViewRight},
        {"LEFT", scene::HViewLeft},
        {"TOP", scene::HViewTop},
        {"BOTTOM", scene::HViewBottom},
        {"ISO", scene::HViewIso},
    }};
    if (!m_pView) return;
    // toupper is undefined for negative values, hence the unsigned char parameter. For example,
    // "iso" becomes "ISO" and matches the last entry; a name outside the table leaves the view as
    // it is.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const Direction& direction : kDirections) {
        if (type == direction.name) m_pView->SetViewMode(direction.mode, false, true);
    }
}

void CTqModelView::OnViewZoomwindow() {
    if (!m_pView || !scene::Open_Segment_By_Key(m_pView->GetOverwriteKey())) return;
    // The segment is opened only to learn its key. Both segments are closed again before the fit,
    // so nothing stays open while the camera changes.
    const scene::Key key = scene::Open_Segment("selectionconditionincluder");
    scene::Close_Segment();
    scene::Close_Segment();
    FitToFreeSheet(key);
    // Runs after the fit, so that the update and the redraw work with the new camera.
    if (m_pDocument != nullptr) m_pDocument->UpdateCoordinate();
    m_pView->Update();
}

void CTqModelView::FitToFreeSheet(scene::Key key) {
    if (!m_pView) return;
    // A few percent of the free part stay empty around the model.
    constexpr float kMargin = 0.04f;
    const CColorBar* legend = m_pDocument ? m_pDocument->GetTirnContour().GetColorBar() : nullptr;
    // Either pointer may be null here, when no sheet has been made or there is no document to
    // supply a legend.
    const WindowArea area = FreeSheetArea(m_pPaper.get(), legend);
    // The area has to be set before FitSelection, which fits the segment into it.
    m_pView->SetFitArea(area.left, area.bottom, area.right, area.top, kMargin);
    m_pView->FitSelection(key, false);
}

void CTqModelView::OnSize(unsigned, int, int) {
    // The size arguments are ignored, as the scaling works from the view and the sheet themselves.
    // A divisor of zero or less turns the scaling off.
    if (!m_pView || !m_pPaper || m_fLogoScaleDivisor <= 0) return;
    ScaleLogoToScreen(*m_pView, *m_pPaper, m_fLogoScaleDivisor);
}
