/*
 * Fills the property grid of a docking pane with the properties of one mark. A selection comes in
 * through SetMulNode or LoadMarkProp, which settles on one mark or empties the pane.
 * UpDataPropList then clears the grid, stores the mark's GUID and walks its properties: AddItem
 * picks the row by type code, and Attach sets the common flags and hands the row to its owner.
 * Rows carry the address of their property, so they must be removed before that property goes.
 * Between fills the mark is known by its GUID alone.
 */
#include "propgrid/workspace_dim_information.h"

#include "frame/document.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_object.h"
#include "markup/mark_collect.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/painter.h"
#include "propgrid/mark_prop_list.h"
#include "propgrid/prop_collection.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_line_items.h"
#include "propgrid/log_font_convert.h"
#include "propgrid/prop_slider_item.h"
#include "propgrid/prop_font_item.h"
#include "propgrid/prop_string_item.h"
#include "propgrid/prop_truetype_font.h"

namespace ui = plat::ui;

PLAT_UI_IMPLEMENT_DYNAMIC(CWorkSpaceDimInformation, plat::ui::DockablePane)

namespace {

// These are the values GetType returns, so they cannot be renumbered here alone. AddItem casts to
// the property class on the strength of them.
enum PropCode { kBool = 1, kDouble = 2, kInt = 3, kString = 4, kColor = 5, kFont = 6, kFloat = 8, kTrueTypeFont = 10,
                kLineSpace = 19, kEnum = 20, kLineType = 21, kArrowType = 22, kGroup = 100 };

// The font chooser's flags: effects and screen fonts.
constexpr unsigned kFontDialogFlags = 0x101;

// Null before the application exists as well as while no document is open, so callers need to test
// just the result.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr ? app->getActiveDocument() : nullptr;
}

plat::scene::HBaseView* ActiveView() {
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document != nullptr ? document->getModelView() : nullptr;
    return modelView != nullptr ? modelView->getTqBaseView() : nullptr;
}

// The row gets the bare address and does not own the property.
ui::ItemData DataOf(CKqPropObject* prop) { return reinterpret_cast<ui::ItemData>(prop); }

// Each component's float times 255, truncated, low 8 bits.
ui::ColorRef ColorOf(const CKqPropColor& color) {
    // The step through int matters: converting a negative float straight to unsigned is undefined.
    // 0.5 gives 127 and 1.0 gives 255.
    const auto part = [](float f) { return static_cast<unsigned>(static_cast<int>(f * 255)) & 0xFF; };
    return ui::Rgb(part(color.GetR()), part(color.GetG()), part(color.GetB()));
}

std::unique_ptr<ui::PropertyGridProperty> EnumItem(CKqPropEnum& prop) {
    auto item = std::make_unique<ui::PropertyGridProperty>(prop.GetPropDisplayName(), prop.GetIndexName(prop.GetValue()),
                                                           prop.GetPropDescription(), DataOf(&prop));
    // Added in index order, so an option's position in the list is the enum value it stands for.
    for (int i = 0; i < prop.GetSize(); ++i) item->AddOption(prop.GetIndexName(i));
    return item;
}

}  // namespace

// The view can be null here, when no document is open yet; UpDataPropList sets it again before it
// loads rows.
CWorkSpaceDimInformation::CWorkSpaceDimInformation()
    : m_pGrid(std::make_unique<CKqWndMarkPropList>(ActiveView())) {}

// Defined here because the header just declares CKqWndMarkPropList, and unique_ptr needs the whole
// type to delete it.
CWorkSpaceDimInformation::~CWorkSpaceDimInformation() = default;

int CWorkSpaceDimInformation::OnCreate(const ui::CreateParams& params) {
    // The pane's own window has to exist first, as the grid is created as its child. Either
    // failure is passed on as -1.
    if (DockablePane::OnCreate(params) == -1) return -1;
    if (!m_pGrid->Create(this, kGridId, ui::Rect{}, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER)) return -1;
    InitPropList();
    AdjustLayout();
    return 0;
}

void CWorkSpaceDimInformation::OnSize(unsigned type, int cx, int cy) {
    DockablePane::OnSize(type, cx, cy);
    // AdjustLayout returns by itself while the grid has no window, so no test is needed here.
    AdjustLayout();
}

void CWorkSpaceDimInformation::OnPaint(ui::Painter& painter) {
    if (!m_pGrid->IsCreated()) return;
    // One pixel outside the grid, in the strip AdjustLayout leaves free at the left and top. The
    // hollow brush keeps the rectangle from being filled.
    const ui::Rect frame = m_pGrid->GetRect().Inflate(1, 1);
    const ui::ColorRef shadow = ui::Rgb(160, 160, 160);
    painter.SetPen({ui::PS_SOLID, 1, shadow});
    painter.SetBrush(ui::Brush::Hollow());
    painter.DrawRectangle(frame);
}

void CWorkSpaceDimInformation::AdjustLayout() {
    if (!IsCreated() || !m_pGrid->IsCreated()) return;
    const ui::Rect client = GetClientRect();
    m_pGrid->SetWindowPos(nullptr, client.left + 1, client.top + 1, client.Width() - 1, client.Height() - 1,
                          ui::SWP_NOACTIVATE | ui::SWP_NOZORDER);
    // After the grid has its new size, since the sliders are placed to match its rows.
    m_pGrid->PlaceSliders();
}

void CWorkSpaceDimInformation::InitPropList() {
    m_pGrid->EnableHeaderCtrl(false, "Property", "Value");
    m_pGrid->EnableDescriptionArea(false);
    m_pGrid->SetVSDotNetLook(true);
}

void CWorkSpaceDimInformation::SetMulNode() {
    std::vector<CKqMarkObject*> selection;
    CTqApplication* app = CTqApplication::getApp();
    CTechDiagramDockablePane* objects = app != nullptr ? app->getUIManager()->GetTechDiagramDockPane() : nullptr;
    // Without the object pane the selection is unknown, so the pane keeps what it shows. An empty
    // selection, by contrast, clears it.
    if (objects == nullptr) return;
    for (const auto& [item, mark] : objects->GetTreeCtrl()->GetSelectedNodeInfoList()) selection.push_back(mark);
    LoadMarkProp(selection);
}

void CWorkSpaceDimInformation::LoadMarkProp(const std::vector<CKqMarkObject*>& selection) {
    if (selection.empty()) {
        ClearAll();
        return;
    }
    // A null first mark leaves the pane as it is; past this point the loop can read its type.
    if (selection.front() == nullptr) return;
    // Each mark is compared with the first, so one null or one other type anywhere in the
    // selection empties the pane.
    for (const CKqMarkObject* mark : selection) {
        if (mark == nullptr || mark->GetTypeId() != selection.front()->GetTypeId()) {
            ClearAll();
            return;
        }
    }
    // With A, B and C of one type selected in that order, C is shown.
    UpDataPropList(selection.back());
}

void CWorkSpaceDimInformation::UpDataPropList(CKqMarkObject* mark) {
    if (mark == nullptr) return;
    // The old rows point at the properties of the mark shown before, so they go before anything
    // new is loaded.
    RemoveAllItems();
    // The document's view may have been made anew since the pane was.
    m_pGrid->SetView(ActiveView());
    // Set before the test for properties: a mark without a collection leaves the grid empty but
    // still counts as the shown one for GetPropType and UpdataByDelete.
    m_shownGuid = mark->getGuid();
    CKqPropCollection* props = mark->GetPropCollection();
    if (props == nullptr) return;
    LoadMFCProp(props);
    // The order matters: rows are opened, then laid out, then the sliders are set on their final
    // places, and the repaint comes last.
    m_pGrid->ExpandAll(true, false);
    m_pGrid->AdjustLayout();
    m_pGrid->PlaceSliders();
    m_pGrid->Invalidate();
}

void CWorkSpaceDimInformation::UpDataPropList() {
    if (m_shownGuid.empty()) return;
    CTqDocument* document = ActiveDocument();
    CKqMarkCollect* marks = document != nullptr ? document->GetMarkCol() : nullptr;
    if (marks == nullptr) return;
    // Looked up anew on each refresh, so an object made again under the same GUID is found, which
    // a kept pointer would miss.
    if (CKqMarkObject* mark = marks->FindByGuid(m_shownGuid)) UpDataPropList(mark);
}

void CWorkSpaceDimInformation::ClearAll() {
    RemoveAllItems();
    m_pGrid->Invalidate();
    // With the GUID gone, a later refresh does nothing and GetPropType answers kNoProp.
    m_shownGuid.clear();
}

void CWorkSpaceDimInformation::SetNullProp() { ClearAll(); }

void CWorkSpaceDimInformation::UpdataByDelete(const std::string& guid) {
    // While nothing is shown the stored GUID is empty too, and an empty argument would match it.
    if (!guid.empty() && guid == m_shownGuid) ClearAll();
}

CWorkSpaceDimInformation::PropType CWorkSpaceDimInformation::GetPropType() const {
    if (m_shownGuid.empty()) return kNoProp;
    CTqDocument* document = ActiveDocument();
    CKqMarkCollect* marks = document != nullptr ? document->GetMarkCol() : nullptr;
    // The mark has to be in the active document now. After a change to another document the answer
    // is kNoProp, even with a GUID stored.
    return marks != nullptr && marks->FindByGuid(m_shownGuid) != nullptr ? kMarkProp : kNoProp;
}

void CWorkSpaceDimInformation::RemoveAllItems() {
    // The slider list points into the items the removal deletes.
    m_pGrid->ClearPropSlider();
    m_pGrid->RemoveAll();
}

void CWorkSpaceDimInformation::LoadMFCProp(CKqPropCollection* props) {
    if (props == nullptr || props->GetList() == nullptr) return;
    for (CKqPropObject* prop : *props->GetList()) AddItem(nullptr, prop);
}

// Takes ownership of the row and returns a borrowed pointer to it, valid until RemoveAllItems.
ui::PropertyGridProperty* CWorkSpaceDimInformation::Attach(ui::PropertyGridProperty* parent,
                                                          std::unique_ptr<ui::PropertyGridProperty> item,
                                                          CKqPropObject* prop) {
    item->SetDescription(prop->GetPropDescription());
    item->Enable(prop->GetEnable() != 0);
    // Yes/no and line type rows keep the edit setting of their own class, whatever the property
    // says.
    if (prop->GetType() != kBool && prop->GetType() != kLineType) item->AllowEdit(prop->GetEditable() != 0);
    if (parent != nullptr) return parent->AddSubItem(std::move(item));
    return m_pGrid->AddProperty(std::move(item), false, false);
}

void CWorkSpaceDimInformation::AddItem(ui::PropertyGridProperty* parent, CKqPropObject* prop) {
    // Skipping a hidden group hides its children too, since they are reached just through the
    // group's own case.
    if (prop == nullptr || prop->GetVisiable() == 0) return;
    const std::string name = prop->GetPropDisplayName();
    const std::string description = prop->GetPropDescription();
    switch (prop->GetType()) {
    case kBool:
        Attach(parent,
               std::make_unique<ui::PropertyGridProperty>(name, static_cast<CKqPropBool*>(prop)->GetValue() != 0,
                                                          description, DataOf(prop)),
               prop);
        break;
    case kDouble: {
        // The value goes in as text with six decimals, so 0.5 is shown as 0.500000.
        auto item = std::make_unique<CPropWihtSlider>(
            name, plat::sys::Format("%.6f", static_cast<CKqPropDouble*>(prop)->GetValue()), description, DataOf(prop));
        item->SetPropList(m_pGrid.get());
        // The item is empty once moved, so the slider is taken from Attach's result. The grid's
        // slider list keeps this plain pointer, which is why RemoveAllItems clears that list
        // first.
        auto* slider = static_cast<CPropWihtSlider*>(Attach(parent, std::move(item), prop));
        m_pGrid->AddProp(slider);
        break;
    }
    case kInt: {
        const auto* number = static_cast<CKqPropInt*>(prop);
        auto item = std::make_unique<ui::PropertyGridProperty>(name, number->GetValue(), description, DataOf(prop));
        // Both limits must be real ones; a range open at one end gets no spin buttons. The lowest
        // int is written as a subtraction because 2147483648 does not fit an int literal.
        if (number->GetMax() != 2147483647 && number->GetMin() != -2147483647 - 1) {
            item->EnableSpinControl(true, number->GetMin(), number->GetMax());
        }
        Attach(parent, std::move(item), prop);
        break;
    }
    case kString:
        Attach(parent,
               std::make_unique<CPropStringType>(name, static_cast<CKqPropString*>(prop)->GetValue(), description,
                                                 DataOf(prop)),
               prop);
        break;
    case kTrueTypeFont:
        Attach(parent,
               std::make_unique<ui::PropertyGridFontProperty>(
                   name, ToGridFont(static_cast<CKqPropTrueTypeFont*>(prop)->GetFontValue()), kFontDialogFlags,
                   description, DataOf(prop), ui::kNoColor),
               prop);
        break;
    case kColor: {
        auto item = std::make_unique<ui::PropertyGridColorProperty>(name, ColorOf(*static_cast<CKqPropColor*>(prop)),
                                                                    description, DataOf(prop));
        // The toolkit shows these as given: they are put in the interface
        // language here.
        item->EnableOtherButton(ui::ShownText("其他..."));
        item->EnableAutomaticButton(ui::ShownText("默认颜色"), 0xFFFFFF);
        Attach(parent, std::move(item), prop);
        break;
    }
    case kFont: {
        auto* font = static_cast<CKqPropFont*>(prop);
        auto item = std::make_unique<CPropFontType>(name, font->GetFontName(), description, DataOf(prop));
        // The name alone is shown as the value, so the row is given the whole property to reach
        // the rest of the font.
        item->SetPropFont(font);
        Attach(parent, std::move(item), prop);
        break;
    }
    // Shown with the same six decimals as a double, but as a plain row without a slider.
    case kFloat:
        Attach(parent,
               std::make_unique<ui::PropertyGridProperty>(
                   name, plat::sys::Format("%.6f", static_cast<double>(static_cast<CKqPropFloat*>(prop)->GetValue())),
                   description, DataOf(prop)),
               prop);
        break;
    case kEnum:
        Attach(parent, EnumItem(*static_cast<CKqPropEnum*>(prop)), prop);
        break;
    case kLineType:
    case kArrowType: {
        auto* list = static_cast<CKqPropEnum*>(prop);
        // Line types count from 1, their names from 0.
        const int offset = prop->GetType() == kLineType ? 1 : 0;
        // A line type of 1 reads name 0, while an arrow type of 1 reads name 1.
        const std::string value = list->GetIndexName(list->GetValue() - offset);
        // Held by the common base, so both kinds share the steps that follow.
        std::unique_ptr<CPropNamedSampleItem> item;
        if (prop->GetType() == kLineType) {
            item = std::make_unique<CPropLineType>(name, value, list->GetEnumNames(), description, DataOf(prop));
        } else {
            item = std::make_unique<CPropArrawType>(name, value, list->GetEnumNames(), description, DataOf(prop));
        }
        item->SetPropList(m_pGrid.get());
        Attach(parent, std::move(item), prop);
        break;
    }
    case kGroup: {
        // One level of groups: a group inside a group is not shown.
        if (parent != nullptr) break;
        // A group has no value, and it does not pass through Attach, so the enabled and editable
        // flags of its property are not applied to the row.
        auto item = std::make_unique<ui::PropertyGridProperty>(name, DataOf(prop));
        ui::PropertyGridProperty* group = m_pGrid->AddProperty(std::move(item), false, false);
        group->Expand(true);
        // The children get this row as parent, and that non-null parent is what makes the test
        // above drop a nested group.
        for (CKqPropObject* child : *static_cast<CKqPropGroup*>(prop)->GetGroup()) AddItem(group, child);
        break;
    }
    case kLineSpace:
    default:
        // Line spacing and kinds without an item are not shown.
        break;
    }
}
