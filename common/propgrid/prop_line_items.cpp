#include "propgrid/prop_line_items.h"

#include "platform/ui/painter.h"
#include "propgrid/prop_enum.h"

namespace ui = plat::ui;

namespace {

constexpr ui::ColorRef kSampleBlue = ui::Rgb(0, 0, 255);
constexpr int kSampleWidth = 46;

CKqPropEnum* EnumOf(const ui::PropertyGridProperty& item) { return reinterpret_cast<CKqPropEnum*>(item.GetData()); }

void Label(ui::Painter& painter, ui::Rect rect, const std::string& text) {
    rect.left += kSampleWidth;
    painter.DrawText(text, rect, ui::DT_SINGLELINE | ui::DT_VCENTER);
}

}  // namespace

CPropNamedSampleItem::CPropNamedSampleItem(const std::string& name, const std::string& value,
                                           std::vector<std::string> names, const std::string& description,
                                           ui::ItemData data)
    : PropertyGridProperty(name, value, description, data), m_names(std::move(names)) {
    for (const std::string& option : m_names) AddOption(option);
    AllowEdit(false);
}

int CPropNamedSampleItem::GetIndex() const {
    const auto* text = std::get_if<std::string>(&GetValue());
    for (std::size_t i = 0; text != nullptr && i < m_names.size(); ++i) {
        if (m_names[i] == *text) return static_cast<int>(i);
    }
    return 0;
}

std::string CPropNamedSampleItem::NameAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_names.size()) ? m_names[static_cast<std::size_t>(index)] : "";
}

bool CPropLineType::OnDrawValue(ui::Painter& painter, const ui::Rect& rect) {
    const CKqPropEnum* prop = EnumOf(*this);
    DrawValue(painter, rect, prop != nullptr ? prop->GetValue() - 1 : 0);
    return true;
}

void CPropLineType::DrawValue(ui::Painter& painter, ui::Rect rect, int type) const {
    const int x = rect.left;
    const int y = (rect.top + rect.bottom) / 2;
    painter.SetPen({type, 1, kSampleBlue});
    const auto segment = [&](int a, int b) { painter.DrawLine({x + a, y}, {x + b, y}); };
    switch (type) {
    case 1:
        for (int i = 0; i <= 44; i += 11) segment(i, i + 5);
        break;
    case 2:
        for (int i = 0; i <= 44; i += 4) painter.SetPixel({x + i, y}, kSampleBlue);
        break;
    case 3:
        for (int i = 0; i <= 34; i += 17) {
            segment(i, i + 10);
            segment(i + 12, i + 14);
        }
        break;
    case 4:
        for (int i = 0; i <= 34; i += 17) {
            segment(i, i + 8);
            segment(i + 10, i + 11);
            segment(i + 13, i + 14);
        }
        break;
    default:
        segment(0, 45);
        break;
    }
    Label(painter, rect, type >= 1 && type <= 4 ? NameAt(type) : NameAt(0));
}

bool CPropArrawType::OnDrawValue(ui::Painter& painter, const ui::Rect& rect) {
    const auto* prop = dynamic_cast<const CKqPropArrowType*>(EnumOf(*this));
    DrawValue(painter, rect, prop != nullptr ? prop->GetValue() : 0, prop == nullptr || prop->IsStartArrow() == 1);
    return true;
}

void CPropArrawType::DrawValue(ui::Painter& painter, ui::Rect rect, int type, bool startArrow) const {
    const int x = rect.left;
    const int y = (rect.top + rect.bottom) / 2;
    painter.SetPen({ui::PS_SOLID, 1, kSampleBlue});
    painter.SetBrush(ui::Brush::Solid(kSampleBlue));
    const auto line = [&](int a, int b) { painter.DrawLine({x + a, y}, {x + b, y}); };
    // Head shapes drawn at the right end; the left-end forms mirror them
    // about the sample's middle, with the line always full length.
    const auto at = [&](int dx, int dy) { return ui::Point{startArrow ? x + dx : x + 45 - dx, y + dy}; };
    const bool shortLine = startArrow;
    switch (type) {
    case 1:
        line(0, 45);
        painter.DrawPolygon({at(37, 5), at(45, 0), at(37, -5), at(41, 0)});
        break;
    case 2: {
        line(0, shortLine ? 37 : 45);
        const ui::Point a = at(37, -4), b = at(45, 4);
        painter.DrawRectangle({std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y});
        break;
    }
    case 3: {
        line(0, shortLine ? 37 : 45);
        const ui::Point a = at(37, -4), b = at(45, 4);
        painter.DrawEllipse({std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y});
        break;
    }
    case 4:
        line(0, shortLine ? 39 : 45);
        painter.DrawPolygon({at(39, -3), at(45, 0), at(39, 3)});
        break;
    case 5:
        line(0, shortLine ? 37 : 45);
        painter.DrawPolygon({at(37, 0), at(41, -4), at(45, 0), at(41, 4)});
        break;
    case 6:
        line(0, 45);
        painter.DrawLine(at(37, 4), at(45, 0));
        painter.DrawLine(at(37, -4), at(45, 0));
        break;
    default:
        line(0, 45);
        break;
    }
    Label(painter, rect, NameAt(type));
}
