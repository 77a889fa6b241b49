#include "propgrid/prop_slider_item.h"

#include <cmath>

#include "platform/system/numbers.h"
#include "propgrid/prop_object.h"

namespace ui = plat::ui;

namespace {

constexpr int kSliderId = 3;

}  // namespace

void CMarkSliderControl::OnLButtonUp(unsigned flags, ui::Point point) {
    SliderCtrl::OnLButtonUp(flags, point);
    if (m_pOwner != nullptr) m_pOwner->SetPos(GetPos());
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
