/*
 * Loads a text table into m_curveObj and shows its columns in an embedded curve window, whose
 * axes, ranges, titles and legend the controls edit. The window holds plain pointers to the
 * table's columns, so a load must replace them before the next redraw. Handlers that need typed
 * text call UpdateData(true) first, pass the change to the window or to a column, and redraw;
 * UpdateData(false) shows members changed in code. Ranges and origins are stored in the column, so
 * they come back when that column is selected again.
 */
#include "output/dlg_curve_plotting.h"

#include <optional>

#include "foundation/com_function.h"
#include "platform/system/numbers.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"
#include "platform/ui/styles.h"

namespace ui = plat::ui;

namespace {

// Two names are easily mixed up: kXSecondaryList adds further x columns, kSecondYList picks the
// column of the second y axis.
constexpr int kXList = 3015, kYList = 3019, kXSecondaryList = 2051, kSecondYList = 2052;
// This control only marks the place: the curve window is created over its rectangle.
constexpr int kPlaceholder = 2184;
constexpr int kTitleShown = 2187, kTitleHidden = 2188, kLegendShown = 2190, kLegendHidden = 2191;

// Number fields show the whole value: a shortened text would be written
// back by "修改" and change an axis the user never touched.
std::string FieldText(double value) { return plat::sys::FormatC("%.15g", value); }

}  // namespace

// The colours are written as 0x00BBGGRR, with red in the lowest byte: 0x0000FF is red and 0xFF0000
// is blue.
CDlgCurvePlotting::CDlgCurvePlotting(ui::Window* parent)
    : Dialog(IDD, parent),
      // Red, blue, green, magenta, orange, cyan, purple, olive, navy, grey.
      m_ColorTable{0x0000FF, 0xFF0000, 0x008000, 0xFF00FF, 0x0080FF, 0xC0C000, 0x800080, 0x008080, 0x800000,
                   0x808080}
{
    Map().OnCommand(2029, [this] { OnLoad(); });
    Map().OnCommand(2031, [this] { OnCenter(); });
    Map().OnCommand(2195, [this] {
        // Must come before the call: the strings are members passed by reference and would
        // otherwise still hold the text from before the user's typing. The two other range buttons
        // need the same order.
        UpdateData(true);
        OnApplyRange(m_wndCurve.GetXData(), m_strXMin, m_strXMax, m_strXGap);
    });
    Map().OnCommand(2199, [this] {
        UpdateData(true);
        OnApplyRange(m_wndCurve.GetYData(), m_strYMin, m_strYMax, m_strYGap);
    });
    Map().OnCommand(2203, [this] {
        UpdateData(true);
        OnApplyRange(m_wndCurve.GetSecondYData(), m_strSecondYMin, m_strSecondYMax, m_strSecondYGap);
    });
    Map().OnCommand(2205, [this] { OnApplyOrigin(); });
    Map().OnCommand(2207, [this] { OnApplySecondOrigin(); });
    Map().OnCommand(2210, [this] { OnApplyAxisLength(); });
    Map().OnCommand(kTitleShown, [this] { OnTitleShown(true); });
    Map().OnCommand(kTitleHidden, [this] { OnTitleShown(false); });
    Map().OnCommand(kLegendShown, [this] { OnLegendShown(true); });
    Map().OnCommand(kLegendHidden, [this] { OnLegendShown(false); });
    Map().OnControl(ui::CBN_SELCHANGE, kXList, [this] { OnXSelChange(); });
    Map().OnControl(ui::CBN_SELCHANGE, kYList, [this] { OnYSelChange(); });
    Map().OnControl(ui::CBN_SELCHANGE, kSecondYList, [this] { OnSecondYSelChange(); });
    Map().OnControl(ui::CBN_SELCHANGE, kXSecondaryList, [this] { OnXSecondarySelChange(); });
    Map().OnControl(ui::EN_CHANGE, 2185, [this] { OnXSecondaryTextChange(); });
    // This and the four entries below share one handler; each names the window's setter and the
    // member that receives the field's text.
    Map().OnControl(ui::EN_CHANGE, 2186,
                    [this] { OnTextChange(&CCurveWnd::SetTitleText, &CDlgCurvePlotting::m_strTitle); });
    Map().OnControl(ui::EN_CHANGE, 2189,
                    [this] { OnTextChange(&CCurveWnd::SetLegendText, &CDlgCurvePlotting::m_strLegend); });
    Map().OnControl(ui::EN_CHANGE, 2212,
                    [this] { OnTextChange(&CCurveWnd::SetXAxisTitle, &CDlgCurvePlotting::m_strXTitle); });
    Map().OnControl(ui::EN_CHANGE, 2213,
                    [this] { OnTextChange(&CCurveWnd::SetYAxisTitle, &CDlgCurvePlotting::m_strYTitle); });
    Map().OnControl(ui::EN_CHANGE, 2214, [this] {
        OnTextChange(&CCurveWnd::SetSecondYAxisTitle, &CDlgCurvePlotting::m_strSecondYTitle);
    });
}

// Serves both directions: UpdateData(true) copies the fields into the members, UpdateData(false)
// the members into the fields. Numbers travel as plain text and are parsed only when an apply
// button is pressed, so a half-typed number does not disturb the exchange. The column lists and
// the show/hide buttons are not part of it; their handlers use the controls directly.
void CDlgCurvePlotting::DoDataExchange(ui::DataExchange& dx)
{
    dx.Text(2185, m_strXSecondary);
    dx.Text(2186, m_strTitle);
    dx.Text(2189, m_strLegend);
    dx.Text(2193, m_strXMax);
    dx.Text(2192, m_strXMin);
    dx.Text(2194, m_strXGap);
    dx.Text(2197, m_strYMax);
    dx.Text(2196, m_strYMin);
    dx.Text(2198, m_strYGap);
    dx.Text(2201, m_strSecondYMax);
    dx.Text(2200, m_strSecondYMin);
    dx.Text(2202, m_strSecondYGap);
    dx.Text(2204, m_strXOrigin);
    dx.Text(2208, m_strYOrigin);
    dx.Text(3023, m_strSecondOriginX);
    dx.Text(2209, m_strSecondOriginY);
    dx.Text(2211, m_strXLength);
    dx.Text(1474, m_strYLength);
    dx.Text(2212, m_strXTitle);
    dx.Text(2213, m_strYTitle);
    dx.Text(2214, m_strSecondYTitle);
}

bool CDlgCurvePlotting::OnInitDialog()
{
    Dialog::OnInitDialog();
    if (ui::Window* placeholder = GetDlgItem(kPlaceholder)) {
        // CreateOver expects client coordinates of this dialog, while the placeholder gives its
        // rectangle in screen coordinates.
        m_wndCurve.CreateOver(this, ScreenToClient(placeholder->GetWindowRect()));
        m_wndCurve.ShowWindow(ui::SW_SHOW);
    }
    GetDlgItemAs<ui::Button>(kTitleShown)->SetCheck(1);
    GetDlgItemAs<ui::Button>(kLegendShown)->SetCheck(1);
    // The fields start from what the window already holds, so the first press of an apply button
    // does not bring in values of the dialog's own. UpdateData(false) must follow once the members
    // are set.
    m_strTitle = m_wndCurve.GetTitleText();
    m_strLegend = m_wndCurve.GetLegendText();
    int xLength = 0, yLength = 0;
    m_wndCurve.GetAxisLength(xLength, yLength);
    m_strXLength = std::to_string(xLength);
    m_strYLength = std::to_string(yLength);
    UpdateData(false);
    return true;
}

void CDlgCurvePlotting::ReadTxtTable(const std::filesystem::path& path)
{
    CCurveTableReader(m_curveObj, m_ColorTable).ReadTxtTable(path);
}

void CDlgCurvePlotting::OnLoad()
{
    ui::FileDialog dialog(true, ".txt", {},
                          ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT | ui::OFN_PATHMUSTEXIST |
                              ui::OFN_ALLOWMULTISELECT | ui::OFN_EXPLORER,
                          "TXT File (*.txt)|*.txt|", this);
    dialog.SetTitle(ui::ShownText("读取曲线数据"));
    if (dialog.DoModal() != ui::IDOK) return;
    LoadTable(dialog.GetPathName());
}

void CDlgCurvePlotting::LoadTable(const std::filesystem::path& path)
{
    // No redraw may be put between the read and the four resets below, as the window would still
    // draw from the old column pointers.
    ReadTxtTable(path);
    // The read may have deleted the columns the window points to.
    m_wndCurve.SetXData(nullptr);
    m_wndCurve.SetYData(nullptr);
    m_wndCurve.SetSecondYData(nullptr);
    m_wndCurve.SetXSecondaryDatas({});
    FillVariableLists();
}

// Offers each column in the four lists, with an empty entry at the end that stands for no column.
// Columns named "ey" and "Sy" are preselected as x and y when the table has them; after a load
// without them the window has no column for that axis until the user picks one.
void CDlgCurvePlotting::FillVariableLists()
{
    const int lists[] = {kXList, kYList, kXSecondaryList, kSecondYList};
    // The lists are emptied first, so a second load does not leave names of the former table
    // behind.
    for (int id : lists) GetDlgItemAs<ui::ComboBox>(id)->ResetContent();
    m_wndCurve.SetCurveObject(&m_curveObj);
    for (int id : lists) {
        auto* list = GetDlgItemAs<ui::ComboBox>(id);
        for (const CCurveData* column : m_curveObj.GetDatas()) list->AddString(column->GetName());
        list->AddString("");
    }
    if (CCurveData* x = m_curveObj.FindData("ey")) {
        // The list, the window's column and the range and origin texts are set together, so that
        // the controls show what the chart draws, as after a choice by the user.
        GetDlgItemAs<ui::ComboBox>(kXList)->SelectString(0, x->GetName());
        m_wndCurve.SetXData(x);
        ShowRange(*x, m_strXMin, m_strXMax, m_strXGap);
        m_strXOrigin = FieldText(x->GetOriginCoord());
    }
    if (CCurveData* y = m_curveObj.FindData("Sy")) {
        GetDlgItemAs<ui::ComboBox>(kYList)->SelectString(0, y->GetName());
        m_wndCurve.SetYData(y);
        ShowRange(*y, m_strYMin, m_strYMax, m_strYGap);
        m_strYOrigin = FieldText(y->GetOriginCoord());
    }
    // The fields are written once, after both axes have filled their members. CenterCurve only
    // moves the axes' crossing, so the redraw has to come after it.
    UpdateData(false);
    m_wndCurve.CenterCurve();
    Repaint();
}

// The result points into m_curveObj and must not be kept beyond the next load. The empty entry
// gives null.
CCurveData* CDlgCurvePlotting::SelectedColumn(int listId) const
{
    const auto* list = GetDlgItemAs<ui::ComboBox>(listId);
    const std::string name = list->GetLBText(list->GetCurSel());
    return name.empty() ? nullptr : m_curveObj.FindData(name);
}

// Fills only the strings handed in; the caller shows them with UpdateData(false).
void CDlgCurvePlotting::ShowRange(const CCurveData& column, std::string& minimum, std::string& maximum,
                                  std::string& gap)
{
    minimum = FieldText(column.GetMinCoord());
    maximum = FieldText(column.GetMaxCoord());
    gap = FieldText(column.GetGapValue());
}

void CDlgCurvePlotting::OnCenter()
{
    m_wndCurve.CenterCurve();
    Repaint();
}

// The empty entry takes the x column off the chart, but the range and origin fields then keep the
// values of the column shown before.
void CDlgCurvePlotting::OnXSelChange()
{
    CCurveData* column = SelectedColumn(kXList);
    m_wndCurve.SetXData(column);
    Repaint();
    if (column) {
        ShowRange(*column, m_strXMin, m_strXMax, m_strXGap);
        m_strXOrigin = FieldText(column->GetOriginCoord());
    }
    UpdateData(false);
}

// Works as OnXSelChange does, on the y axis.
void CDlgCurvePlotting::OnYSelChange()
{
    CCurveData* column = SelectedColumn(kYList);
    m_wndCurve.SetYData(column);
    Repaint();
    if (column) {
        ShowRange(*column, m_strYMin, m_strYMax, m_strYGap);
        m_strYOrigin = FieldText(column->GetOriginCoord());
    }
    UpdateData(false);
}

// Here the redraw comes last: a column still at its default position is placed first, and the
// picture has to show the axis at that place.
void CDlgCurvePlotting::OnSecondYSelChange()
{
    CCurveData* column = SelectedColumn(kSecondYList);
    m_wndCurve.SetSecondYData(column);
    if (column) {
        if (column->IsDefaultSecondCoord()) {
            // The second axis stands at the right end of the x column; without
            // an x column at x = 0.
            const CCurveData* x = m_wndCurve.GetXData();
            // With an x column whose largest value is 0.05, the second axis is put at (0.05, 0).
            column->SetSecondOriginCoordX(x ? x->GetMaxValue() : 0.0);
            column->SetSecondOriginCoordY(0);
        }
        ShowRange(*column, m_strSecondYMin, m_strSecondYMax, m_strSecondYGap);
        m_strSecondOriginX = FieldText(column->GetSecondOriginCoordX());
        m_strSecondOriginY = FieldText(column->GetSecondOriginCoordY());
    }
    UpdateData(false);
    Repaint();
}

// Replaces the whole set of further x columns. Names the table does not have are skipped without a
// message, so the text field may hold more names than the chart shows.
void CDlgCurvePlotting::SetXSecondary(const std::vector<std::string>& names)
{
    std::vector<CCurveData*> columns;
    for (const std::string& name : names)
        if (CCurveData* column = m_curveObj.FindData(name)) columns.push_back(column);
    m_wndCurve.SetXSecondaryDatas(columns);
}

// Adds the picked column to the text unless it is already there: with "a;b" in the field, picking
// "c" gives "a;b;c", while picking "b" leaves the text as it is.
void CDlgCurvePlotting::OnXSecondarySelChange()
{
    // Fetches what the user may have typed, so the new name is added to the present text and not
    // to an older one.
    UpdateData(true);
    const auto* list = GetDlgItemAs<ui::ComboBox>(kXSecondaryList);
    const std::string name = list->GetLBText(list->GetCurSel());
    std::vector<std::string> pieces;
    if (m_strXSecondary.empty()) {
        pieces.push_back(name);
        m_strXSecondary = name;
    } else {
        CCurveTableReader::SplitString(pieces, m_strXSecondary, ";");
        bool present = false;
        for (const std::string& piece : pieces) present = present || piece == name;
        if (!present) {
            // The name goes into both the pieces and the text, because the chart is set from the
            // pieces and the field from the text.
            pieces.push_back(name);
            m_strXSecondary += ";" + name;
        }
    }
    SetXSecondary(pieces);
    UpdateData(false);
    Repaint();
}

// Runs at each edit of the field. The pieces between ";" are single x column names here, not "x:y"
// pairs; a name that is only half typed matches no column, so that column is missing from the
// chart until the name is complete.
void CDlgCurvePlotting::OnXSecondaryTextChange()
{
    UpdateData(true);
    std::vector<std::string> pieces;
    CCurveTableReader::SplitString(pieces, m_strXSecondary, ";");
    SetXSecondary(pieces);
    UpdateData(false);
    Repaint();
}

// Shared by the three range buttons, which have already fetched the texts. The values go into the
// column itself; without a column for that axis only the redraw remains.
void CDlgCurvePlotting::OnApplyRange(CCurveData* column, const std::string& minimum, const std::string& maximum,
                                     const std::string& gap)
{
    if (column) {
        column->SetMinCoord(CComFunction::atod_Tool(minimum));
        column->SetMaxCoord(CComFunction::atod_Tool(maximum));
        column->SetGapValue(CComFunction::atod_Tool(gap));
    }
    Repaint();
}

void CDlgCurvePlotting::OnApplyOrigin()
{
    UpdateData(true);
    // Each axis is set on its own, so a chart with only one of the two columns still takes that
    // one's origin.
    if (CCurveData* x = m_wndCurve.GetXData()) x->SetOriginCoord(CComFunction::atod_Tool(m_strXOrigin));
    if (CCurveData* y = m_wndCurve.GetYData()) y->SetOriginCoord(CComFunction::atod_Tool(m_strYOrigin));
    Repaint();
}

// The second axis has a position of its own, an x and a y value, both stored in the second y
// column. Without such a column the typed values are not stored anywhere but in the fields'
// members.
void CDlgCurvePlotting::OnApplySecondOrigin()
{
    UpdateData(true);
    if (CCurveData* second = m_wndCurve.GetSecondYData()) {
        second->SetSecondOriginCoordX(CComFunction::atod_Tool(m_strSecondOriginX));
        second->SetSecondOriginCoordY(CComFunction::atod_Tool(m_strSecondOriginY));
    }
    Repaint();
}

void CDlgCurvePlotting::OnApplyAxisLength()
{
    UpdateData(true);
    // Lengths in pixels: whole numbers above zero, else both stay as they were.
    const std::optional<int> xLength = ui::ReadIntegerField(*this, 2211, ui::NumberRange::Positive());
    if (!xLength) return;
    const std::optional<int> yLength = ui::ReadIntegerField(*this, 1474, ui::NumberRange::Positive());
    if (!yLength) return;
    // Reached only when both lengths were accepted, so the window never gets a new x length with a
    // refused y length.
    m_wndCurve.SetAxisLength(*xLength, *yLength);
    Repaint();
}

void CDlgCurvePlotting::OnTitleShown(bool shown)
{
    UpdateData(true);
    m_wndCurve.SetTitleVisible(shown);
    Repaint();
    // Clears the other button of the pair, so that shown and hidden are not both checked.
    GetDlgItemAs<ui::Button>(shown ? kTitleHidden : kTitleShown)->SetCheck(0);
}

void CDlgCurvePlotting::OnLegendShown(bool shown)
{
    UpdateData(true);
    m_wndCurve.SetLegendVisible(shown);
    Repaint();
    GetDlgItemAs<ui::Button>(shown ? kLegendHidden : kLegendShown)->SetCheck(0);
}

// Takes a window setter and a string member as pointers, so one body serves the title, the legend
// and the three axis titles. Emptied fields are passed on too: clearing an axis title leaves that
// axis without a title and does not bring the column's name back.
void CDlgCurvePlotting::OnTextChange(void (CCurveWnd::*set)(const std::string&),
                                     std::string CDlgCurvePlotting::*field)
{
    // Has to come first, since the setter below is given the member and not the control's text.
    UpdateData(true);
    (m_wndCurve.*set)(this->*field);
    Repaint();
}

// Window setters such as SetXData only store a pointer, so a handler that leaves this call out
// keeps the old picture on the screen.
void CDlgCurvePlotting::Repaint() { m_wndCurve.Redraw(); }
