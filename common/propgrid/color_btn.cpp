/*
 * Lets the user pick a colour from a popup of swatches or the system's colour dialog, and draws
 * the buttons that show it. A click on CColorBtn runs CColorBtnDlg modally; the popup leaves its
 * answer in m_nColorIndex and m_bRestore, and the picker then looks the colour up in
 * CColorBtnTable and calls its listener. The table is reached through static calls, so pickers
 * share its colours. The popup takes the mouse capture when it opens and has to give it up before
 * it closes or shows another dialog.
 */
#include "propgrid/color_btn.h"

#include "frame/tq_resource_guard.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/painter.h"
#include "platform/ui/styles.h"
#include "propgrid/color_btn_table.h"
#include "propgrid/color_change_listener.h"

namespace ui = plat::ui;

namespace {

constexpr ui::ColorRef kBlack = ui::Rgb(0, 0, 0);
constexpr ui::ColorRef kGray = ui::Rgb(128, 128, 128);
constexpr ui::ColorRef kWhite = ui::Rgb(255, 255, 255);
constexpr ui::ColorRef kFace = ui::Rgb(240, 240, 240);

// The pen stays set on the painter afterwards, so a caller that wants a fill without an outline
// must set a null pen again.
void Polyline(ui::Painter& painter, ui::ColorRef color, std::initializer_list<ui::Point> points) {
    painter.SetPen({ui::PS_SOLID, 1, color});
    painter.DrawPolyline(points);
}

}  // namespace

// ---- Popup ----

// The popup's cell buttons draw their swatch through the dialog.
class CColorBtnDlg::Cell : public ui::Button {
public:
    explicit Cell(CColorBtnDlg& dialog) : m_dialog(dialog) {}
    void DrawItem(ui::Painter& painter, const ui::DrawItemInfo& info) override { m_dialog.DrawCell(painter, info); }

private:
    // The dialog owns its cells, so the reference stays valid for as long as a cell exists.
    CColorBtnDlg& m_dialog;
};

CColorBtnDlg::CColorBtnDlg(ui::Window* parent) : Dialog(IDD, parent) {
    for (auto& cell : m_cells) cell = std::make_unique<Cell>(*this);
}

CColorBtnDlg::~CColorBtnDlg() {
    // The window goes first, while the cell objects attached to its controls still exist; the
    // members are destroyed only after this body.
    if (IsCreated()) DestroyWindow();
}

void CColorBtnDlg::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    // Control ids map to cells by their offset from kFirstCell, so the ids must be consecutive and
    // m_cells needs an entry for each of them.
    for (int id = kFirstCell; id <= kLastCell; ++id) dx.Control(id, *m_cells[static_cast<std::size_t>(id - kFirstCell)]);
}

bool CColorBtnDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    // Only a picker with m_bIsRestoreBtn set offers the restore button. The other button then
    // shrinks to 22 x 22 at its old corner, with "..." as its text.
    if (m_pParent != nullptr && m_pParent->m_bIsRestoreBtn) {
        if (Window* other = GetDlgItem(kOtherButton)) {
            const ui::Rect r = other->GetRect();
            other->MoveWindow(ui::Rect::FromSize(r.left, r.top, 22, 22));
            other->SetWindowText("...");
        }
        if (Window* restore = GetDlgItem(kRestoreButton)) {
            restore->EnableWindow(true);
            restore->ShowWindow(ui::SW_SHOW);
        }
    }
    m_bRestore = false;
    if (m_pParent != nullptr) {
        // Below the picker, or above it where the screen ends; never past its right edge.
        const ui::Rect picker = m_pParent->GetWindowRect();
        const ui::Rect own = GetWindowRect();
        const ui::Size screen = ui::Desktop::Get().GetDriver().ScreenSize();
        int left = picker.left;
        int top = picker.bottom;
        // On a screen 1024 x 768, a popup of 120 x 100 for a picker at left 1000, top 700, bottom
        // 722 would end at 822, so it moves up to 600. Its right edge would be at 1120, so left
        // drops by 96 to 904.
        if (top + own.Height() > screen.cy) top = picker.top - own.Height();
        if (left + own.Width() > screen.cx) left -= left + own.Width() - screen.cx;
        MoveWindow(ui::Rect::FromSize(left, top, own.Width(), own.Height()));
    }
    SetCapture();
    return true;
}

bool CColorBtnDlg::OnCommand(ui::WParam w, ui::LParam l) {
    // The low 16 bits carry the control's id. OnLButtonUp passes a bare id, so its presses take
    // the same path as real commands.
    const int id = static_cast<int>(w & 0xFFFF);
    if (id >= kFirstCell && id <= kLastCell) {
        OnCell(id);
        return true;
    }
    if (id == kOtherButton) {
        OnOther();
        return true;
    }
    if (id == kRestoreButton) {
        // Restoring also closes with IDOK, so this flag is what tells OnClicked not to take a
        // colour.
        m_bRestore = true;
        Close(ui::IDOK);
        return true;
    }
    return Dialog::OnCommand(w, l);
}

void CColorBtnDlg::OnLButtonDown(unsigned flags, ui::Point point) {
    // The popup holds the capture: a press outside it closes it unchanged.
    if (!GetClientRect().Contains(point)) {
        Close(ui::IDCANCEL);
        return;
    }
    Dialog::OnLButtonDown(flags, point);
}

void CColorBtnDlg::OnLButtonUp(unsigned flags, ui::Point point) {
    // With the capture the release reaches the popup, not the button under
    // it: the popup presses that button itself.
    ui::Window* child = ChildWindowFromPoint(point);
    // The visibility and enabled checks matter because the command is sent by hand: without them a
    // release over a hidden restore button would still trigger it.
    if (dynamic_cast<ui::Button*>(child) != nullptr && child->IsWindowVisible() && child->IsWindowEnabled()) {
        OnCommand(static_cast<ui::WParam>(child->GetDlgCtrlID()), reinterpret_cast<ui::LParam>(child));
        return;
    }
    Dialog::OnLButtonUp(flags, point);
}

void CColorBtnDlg::DrawCell(ui::Painter& painter, const ui::DrawItemInfo& info) {
    const int id = info.control != nullptr ? info.control->GetDlgCtrlID() : 0;
    // Ids outside the cells would give an index outside the table's cell colours, so they draw
    // nothing.
    if (id < kFirstCell || id > kLastCell) return;
    ui::Rect swatch = info.rcItem;
    swatch.right += 1;
    swatch.bottom += 1;
    painter.FillRect(swatch, CColorBtnTable::GetColor(id - kFirstCell));
}

void CColorBtnDlg::OnCell(int id) {
    // OnClicked looks the colour up by this index after the popup has closed, so the index must
    // still name the same colour once Touch has run.
    m_nColorIndex = id - kFirstCell;
    CColorBtnTable::Touch(m_nColorIndex);
    Close(ui::IDOK);
}

void CColorBtnDlg::OnOther() {
    // The system dialog needs the mouse for itself. If the user cancels it, the popup stays open
    // and takes the capture back, so that a press outside can still close it.
    ReleaseCapture();
    ui::ColorRequest request;
    // With CC_RGBINIT the dialog starts from this value, which is black, not from the picker's
    // current colour.
    request.initial = 0;
    request.flags = ui::CC_FULLOPEN | ui::CC_RGBINIT;
    request.owner = this;
    const std::optional<ui::ColorRef> chosen = ui::Desktop::Get().GetDriver().ChooseColor(request);
    if (!chosen) {
        SetCapture();
        return;
    }
    m_nColorIndex = CColorBtnTable::Choose(*chosen);
    Close(ui::IDOK);
}

void CColorBtnDlg::Close(int result) {
    ReleaseCapture();
    EndDialog(result);
}

// ---- Picker ----

CColorBtn::CColorBtn() { Map().OnControlReflect(ui::BN_CLICKED, [this] { OnClicked(); }); }

CColorBtn::~CColorBtn() = default;

int CColorBtn::OnCreate(const ui::CreateParams& params) {
    if (Button::OnCreate(params) == -1) return -1;
    // The owner-draw style is what routes painting to DrawItem.
    SetButtonStyle(ui::BS_OWNERDRAW);
    return 0;
}

void CColorBtn::DrawItem(ui::Painter& painter, const ui::DrawItemInfo& info) {
    ui::Rect r = info.rcItem;
    painter.SetPen({ui::PS_NULL, 1, 0});
    painter.FillRect(r, kFace);
    // Pressed, the dark lines lie at the top and left and the white ones at the bottom and right;
    // raised, it is the reverse. The pressed state also shifts the rectangle by one pixel, which
    // moves the swatch and the focus marks along.
    if ((info.itemState & ui::ODS_SELECTED) != 0) {
        Polyline(painter, kGray, {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right - 1, r.top}});
        Polyline(painter, kWhite, {{r.right - 1, r.top - 1}, {r.right - 1, r.bottom - 1}, {r.left + 1, r.bottom - 1}});
        Polyline(painter, kBlack, {{r.left + 1, r.bottom - 2}, {r.left + 1, r.top + 1}, {r.right - 2, r.top + 1}});
        r = r.Offset(1, 1);
    } else {
        Polyline(painter, kBlack, {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top}});
        Polyline(painter, kGray, {{r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top + 1}});
        Polyline(painter, kWhite, {{r.right - 2, r.top + 1}, {r.left + 1, r.top + 1}, {r.left + 1, r.bottom - 2}});
    }
    // A disabled picker shows its bare face and no colour. Otherwise a 22 x 22 button at the
    // origin gets a swatch from (5, 4) to (17, 18).
    if ((info.itemState & ui::ODS_DISABLED) == 0) {
        painter.SetPen({ui::PS_NULL, 1, 0});
        painter.FillRect({r.left + 5, r.top + 4, r.right - 5, r.bottom - 4}, currentcolor);
    }
    // The focus frame is dotted, with every second pixel set just outside the swatch.
    if ((info.itemState & ui::ODS_FOCUS) != 0) {
        for (int x = r.left + 3; x < r.right - 4; x += 2) {
            painter.SetPixel({x, r.top + 3}, kBlack);
            painter.SetPixel({x, r.bottom - 4}, kBlack);
        }
        for (int y = r.top + 3; y < r.bottom - 4; y += 2) {
            painter.SetPixel({r.left + 3, y}, kBlack);
            painter.SetPixel({r.right - 4, y}, kBlack);
        }
    }
}

void CColorBtn::OnClicked() {
    int result = ui::IDCANCEL;
    CColorBtnDlg popup(nullptr);
    // The popup is built without a parent window; this pointer is how it finds the picker's
    // position and restore setting.
    popup.m_pParent = this;
    {
        // The guard covers only the modal loop and is released before the listener runs.
        const CTqResourceGuard guard;
        result = popup.DoModal();
    }
    // After a cancel or a restore currentcolor keeps its value, but the listener below is called
    // all the same.
    if (result == ui::IDOK && !popup.m_bRestore && popup.m_nColorIndex >= 0) {
        currentcolor = CColorBtnTable::GetColor(popup.m_nColorIndex);
        Invalidate();
    }
    if (m_pListener != nullptr) m_pListener->OnColorChange(currentcolor);
}

// Storing replaces the whole archive with the shared colour table, and loading fills that table.
// The picker's own currentcolor is not part of it.
bool CColorBtn::Serialize(std::vector<std::uint8_t>& archive, bool storing) {
    if (storing) {
        archive = CColorBtnTable::Store();
        return true;
    }
    return CColorBtnTable::Load(archive);
}

// ---- Swatch ----

int CColorButton::OnCreate(const ui::CreateParams& params) {
    if (Button::OnCreate(params) == -1) return -1;
    SetButtonStyle(ui::BS_OWNERDRAW);
    return 0;
}

void CColorButton::SetColor(COLORREF color) {
    m_color = color;
    Invalidate();
}

void CColorButton::DrawButton(ui::Painter& painter) {
    painter.SetBrush(ui::Brush::Solid(m_color));
    painter.DrawRectangle(GetClientRect());
}

// The item state is ignored, so the swatch looks the same whether pressed, focused or disabled.
void CColorButton::DrawItem(ui::Painter& painter, const ui::DrawItemInfo&) { DrawButton(painter); }
