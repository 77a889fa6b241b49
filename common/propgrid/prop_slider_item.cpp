#include "propgrid/prop_slider_item.h"

#include <cmath>

#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/painter.h"
#include "propgrid/prop_object.h"

namespace ui = plat::ui;

namespace {

constexpr int kSliderId = 3;

}  // namespace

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
    m_lastTip = box;
}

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
    m_bDragging = true;
    SliderCtrl::OnLButtonDown(flags, point);
    if (GetThumbRect().Contains(point)) ShowValueTip();
}

void CMarkSliderControl::OnMouseMove(unsigned flags, ui::Point point) {
    SliderCtrl::OnMouseMove(flags, point);
    if (m_bDragging && GetThumbRect().Contains(point)) ShowValueTip();
}

void CMarkSliderControl::OnLButtonUp(unsigned flags, ui::Point point) {
    SliderCtrl::OnLButtonUp(flags, point);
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

CPropWihtSlider::~CPropWihtSlider() {
    if (m_pSlider && m_pSlider->IsCreated()) m_pSlider->DestroyWindow();
}

void CPropWihtSlider::SetPos(int pos) {
    m_nPos = pos;
    SetValue(plat::sys::Format("%.6f", static_cast<double>(pos)));
    NotifyGridChanged();
}

ui::SliderCtrl* CPropWihtSlider::CreateSliderCtrl(ui::Window* parent, ui::Rect rect) {
    if (m_pSlider && m_pSlider->IsCreated()) m_pSlider->DestroyWindow();
    m_pSlider = std::make_unique<CMarkSliderControl>(this);
    if (!m_pSlider->Create(parent, kSliderId, rect, ui::WS_CHILD | ui::WS_VISIBLE)) return nullptr;
    m_pSlider->SetRange(0, 100);
    const auto* prop = reinterpret_cast<const CKqPropDouble*>(GetData());
    const double value = prop != nullptr ? prop->GetValue() : 0;
    m_nPos = static_cast<int>(std::lround(std::fmin(std::fmax(value, 0.0), 100.0)));
    m_pSlider->SetPos(m_nPos);
    m_sliderRect = rect;
    m_propRect = GetRect();
    return m_pSlider.get();
}
