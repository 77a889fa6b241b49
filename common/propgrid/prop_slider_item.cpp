/*
 * Shows a number as a slider in a grid row and turns a drag back into the item's value. The item's
 * m_nPos is the link between the two: drawing the row refreshes it from the property object, and
 * the slider copies it to its thumb when it is painted, unless a drag is under way. Releasing the
 * mouse sends the thumb's position the other way, into the item's value and on to the grid. During
 * a drag the tip is painted straight into the grid's window, so the grid must repaint afterwards
 * to remove it.
 */
#include "propgrid/prop_slider_item.h"

#include "platform/scene/view/base_view.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/notify.h"
#include "platform/ui/painter.h"
#include "propgrid/mark_prop_list.h"
#include "propgrid/prop_object.h"

namespace ui = plat::ui;

namespace {

constexpr int kSliderId = 110;

// The colours of a sunken edge: outer and inner, top-left and bottom-right.
constexpr ui::ColorRef kEdgeShadow = ui::Rgb(160, 160, 160);
constexpr ui::ColorRef kEdgeHighlight = ui::Rgb(255, 255, 255);
constexpr ui::ColorRef kEdgeDarkShadow = ui::Rgb(105, 105, 105);
constexpr ui::ColorRef kEdgeLight = ui::Rgb(227, 227, 227);

// The item's data must be zero or point to a CKqPropDouble, since the cast checks nothing. The
// bounds are tested before the conversion because a double outside the range of int has no defined
// result: 42.9 gives 42, 150 gives 100 and -3 gives 0.
int PositionOf(const ui::PropertyGridProperty& item) {
    const auto* prop = reinterpret_cast<const CKqPropDouble*>(item.GetData());
    const double value = prop != nullptr ? prop->GetValue() : 0;
    // Far outside the slider's scale the thumb stands at an end.
    return value >= 100 ? 100 : value <= 0 ? 0 : static_cast<int>(value);
}

}  // namespace

// The view is looked up once, here. The item therefore needs its grid, and the grid its view,
// before the slider is created; otherwise m_pView stays null and DrawThumb leaves the thumb out
// for the life of this control.
CMarkSliderControl::CMarkSliderControl(CPropWihtSlider* owner) : m_pOwner(owner) {
    CKqWndMarkPropList* grid = owner != nullptr ? owner->GetPropList() : nullptr;
    m_pView = grid != nullptr ? grid->GetView() : nullptr;
    Map().OnNotifyReflect(ui::NM_CUSTOMDRAW,
                          [this](ui::NotifyHeader& header, ui::LResult& result) { OnCustomDraw(header, result); });
}

void CMarkSliderControl::OnCustomDraw(ui::NotifyHeader& header, ui::LResult& result) {
    auto& draw = static_cast<ui::CustomDrawNotify&>(header);
    if (draw.dwDrawStage == ui::CDDS_PREPAINT) {
        // Each drawing shows the owner's position on the 0..100 scale,
        // except while the user drags the thumb.
        // (Setting them tells the screen, which would paint once more.)
        if (m_pOwner != nullptr && !m_bDragging) {
            // The comparisons let the repainting settle: once range and position agree with the
            // owner, a drawing sets nothing and so asks for no further one.
            if (GetRangeMin() != 0 || GetRangeMax() != 100) SetRange(0, 100);
            if (GetPos() != m_pOwner->GetPos()) SetPos(m_pOwner->GetPos());
        }
        // This answer asks for a notification per part of the slider. Without it the item stage
        // below would not be reached, and the channel and thumb would get their default look.
        result = ui::CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw.dwDrawStage != ui::CDDS_ITEMPREPAINT) return;
    switch (draw.dwItemSpec) {
    case ui::TBCD_TICS:
        result = ui::CDRF_DODEFAULT;
        break;
    case ui::TBCD_THUMB:
        result = DrawThumb();
        break;
    case ui::TBCD_CHANNEL:
        if (draw.painter != nullptr) DrawChannel(*draw.painter, draw.rc);
        // Skipping the default keeps the standard channel from being painted over the one just
        // drawn.
        result = ui::CDRF_SKIPDEFAULT;
        break;
    default:
        break;
    }
}

// The kept background fills the whole client area, so it must go down before the edges and would
// cover whatever was painted earlier. It is captured at the first drawing and again after
// DrawTransparent has dropped it; if the capture yields nothing, the edges are drawn alone.
void CMarkSliderControl::DrawChannel(ui::Painter& painter, ui::Rect channel) {
    const ui::Rect client = GetClientRect();
    if (!m_background) m_background = ui::Desktop::Get().GetDriver().CaptureParentBackground(*this);
    if (m_background) painter.DrawPixels(client, m_background->width, m_background->height, m_background->rgba);
    // A client area narrower than tall counts as a vertical slider, whose channel grows by a pixel
    // at each side. Otherwise the channel moves down and gets 2 pixels taller: 8 to 12 becomes 9
    // to 15.
    if (client.Width() < client.Height()) {
        channel = channel.Inflate(1, 0);
    } else {
        channel.top += 1;
        channel.bottom += 3;
    }
    painter.Draw3dRect(channel, kEdgeShadow, kEdgeHighlight);
    painter.Draw3dRect(channel.Inflate(-1, -1), kEdgeDarkShadow, kEdgeLight);
}

// Unlike the view pointer, the model is asked for at each drawing, so the thumb appears or goes as
// the view gains or loses its model.
ui::LResult CMarkSliderControl::DrawThumb() const {
    return m_pView == nullptr || m_pView->GetModel() == nullptr ? ui::CDRF_SKIPDEFAULT : ui::CDRF_DODEFAULT;
}

bool CMarkSliderControl::IsTumbArea(ui::Point point) const {
    const ui::Rect thumb = GetThumbRect();
    return point.x >= thumb.left && point.x <= thumb.right && point.y >= thumb.top && point.y <= thumb.bottom;
}

void CMarkSliderControl::DrawTransparent(bool repaint) {
    m_background.reset();
    if (repaint) Invalidate();
}

// The thumb's rectangle is relative to the slider, and adding half the row's right edge carries it
// into the right half of the grid row. With row.right 300, a thumb from 20 to 30 and position 42,
// the box runs from 165 to 185. The margin follows the number of digits: 3 for one, 5 for two, 8
// for 100.
void CMarkSliderControl::DrawValueTip(ui::Painter& painter) {
    if (m_pOwner == nullptr) return;
    ui::Rect row = m_pOwner->GetRect();
    row.left = 0;
    const int centre = row.right / 2;
    const ui::Rect thumb = GetThumbRect();
    const int pos = GetPos();
    const int margin = pos <= 9 ? 3 : pos == 100 ? 8 : 5;
    const ui::Rect box{thumb.left + centre - margin, row.top - 13, thumb.right + centre + margin, row.top + 1};
    painter.SetPen({ui::PS_SOLID, 1, ui::Rgb(0, 0, 0)});
    painter.SetBrush(ui::Brush::Solid(ui::Rgb(251, 240, 168)));
    painter.DrawRectangle(box);
    painter.SetFont({"宋体", 8.0});
    painter.SetBkTransparent(true);
    painter.SetTextColor(ui::Rgb(0, 0, 0));
    painter.DrawText(std::to_string(pos), box.Inflate(-2, -1), ui::DT_SINGLELINE | ui::DT_VCENTER);
    // Remembered so that ShowValueTip can paint this box over before it draws the next one.
    m_lastTip = box;
}

// This paints outside the grid's own drawing. White pen and white brush cover both the outline and
// the inside of the old tip, but whatever the grid showed there comes back only when it repaints.
void CMarkSliderControl::ShowValueTip() {
    ui::Window* grid = m_pOwner != nullptr ? m_pOwner->GetGrid() : nullptr;
    if (grid == nullptr || !grid->IsCreated()) return;
    std::unique_ptr<ui::Painter> painter = ui::Desktop::Get().GetDriver().CreateWindowPainter(*grid);
    if (!painter) return;
    if (!m_lastTip.IsEmpty()) {
        painter->SetPen({ui::PS_SOLID, 1, ui::Rgb(255, 255, 255)});
        painter->SetBrush(ui::Brush::Solid(ui::Rgb(255, 255, 255)));
        painter->DrawRectangle(m_lastTip);
    }
    DrawValueTip(*painter);
}

void CMarkSliderControl::OnLButtonDown(unsigned flags, ui::Point point) {
    // Set before the base class handles the press: if that causes a drawing, OnCustomDraw must
    // already leave the thumb alone instead of putting it back to the owner's position.
    m_bDragging = true;
    SliderCtrl::OnLButtonDown(flags, point);
    if (IsTumbArea(point)) ShowValueTip();
}

void CMarkSliderControl::OnMouseMove(unsigned flags, ui::Point point) {
    // The base class moves the thumb first, so the tip shows the new position.
    SliderCtrl::OnMouseMove(flags, point);
    if (m_bDragging && IsTumbArea(point)) ShowValueTip();
}

void CMarkSliderControl::OnLButtonUp(unsigned flags, ui::Point point) {
    SliderCtrl::OnLButtonUp(flags, point);
    // From here a drawing would pull the thumb back to the owner's old position, so SetPos has to
    // follow before anything repaints. Clearing the tip keeps the next drag from whitening a box
    // that the grid has already painted over.
    m_bDragging = false;
    m_lastTip = {};
    if (m_pOwner == nullptr) return;
    m_pOwner->SetPos(GetPos());
    // The tip stays on the grid until it repaints.
    if (ui::Window* grid = m_pOwner->GetGrid()) grid->Invalidate();
}

CPropWihtSlider::CPropWihtSlider(const std::string& name, const std::string& value, const std::string& description,
                                 ui::ItemData data)
    : PropertyGridProperty(name, value, description, data) {}

bool CPropWihtSlider::OnDrawValue(ui::Painter&, const ui::Rect&) {
    // The position is read from the property object, not from the item's displayed value. A
    // position set by SetPos therefore lasts past the next drawing only if the grid's change
    // handler has written it into the property.
    m_nPos = PositionOf(*this);
    return true;
}

CPropWihtSlider::~CPropWihtSlider() {
    // The window goes before its object is freed. The control also points back to this item, so it
    // must not outlive it.
    if (m_pSlider && m_pSlider->IsCreated()) m_pSlider->DestroyWindow();
}

void CPropWihtSlider::SetPos(int pos) {
    m_nPos = pos;
    SetValue(plat::sys::Format("%.6f", static_cast<double>(pos)));
    NotifyGridChanged();
}

// An earlier slider window is destroyed before its object is replaced. If the creation fails the
// result is null, yet m_pSlider still holds the control without a window, which is why other
// places ask IsCreated and not just for the pointer.
ui::SliderCtrl* CPropWihtSlider::CreateSliderCtrl(ui::Window* parent, ui::Rect rect) {
    if (m_pSlider && m_pSlider->IsCreated()) m_pSlider->DestroyWindow();
    m_pSlider = std::make_unique<CMarkSliderControl>(this);
    if (!m_pSlider->Create(parent, kSliderId, rect, ui::WS_CHILD | ui::WS_VISIBLE | ui::TBS_NOTICKS)) return nullptr;
    m_pSlider->SetRange(0, 100);
    m_nPos = PositionOf(*this);
    m_pSlider->SetPos(m_nPos);
    m_sliderRect = rect;
    m_propRect = GetRect();
    return m_pSlider.get();
}
