/*
 * Takes a curve table from a chosen text file to a chart on the active document's paper. OnLoad
 * asks for the path, LoadTable reads it into a fresh table, and CreateCurveMark puts that table
 * into a new mark, fills the column lists and hands the mark to the document. After that the
 * dialog holds no pointer to the chart, only its guid, and FindCurveMark looks the mark up again
 * at each use.
 */
#include "output/dlg_curve_plotting_new.h"

#include <memory>

#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "output/curve_mark_lookup.h"
#include "output/curve_table_reader.h"
#include "output/kq_mark_curve_plotting.h"
#include "platform/scene/kit.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"

namespace ui = plat::ui;

namespace {

constexpr int kEnglishMenu = 3022;

}  // namespace

CDlgCurvePlottingNew::CDlgCurvePlottingNew(ui::Window* parent) : CDlgCurveColumns(IDD, parent) {
    Map().OnCommand(kLoadCommand, [this] { OnLoad(); });
}

bool CDlgCurvePlottingNew::OnInitDialog() {
    CDlgCurveColumns::OnInitDialog();
    InitEngEdition();
    return true;
}

void CDlgCurvePlottingNew::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetWindowText("Draw Curve");
    SetDlgItemText(32992, "Variable Control");
    SetDlgItemText(32993, "x-Axis:");
    SetDlgItemText(2265, "y-Axis:");
    SetDlgItemText(2266, "Secondary:");
    SetDlgItemText(2267, "Curve:");
    SetDlgItemText(kAdd, "Add");
    auto menu = std::make_unique<ui::Menu>();
    if (menu->LoadMenu(kEnglishMenu)) SetMenu(std::move(menu));
}

CKqMarkCurvePlotting* CDlgCurvePlottingNew::FindCurveMark() { return FindCurveMarkByGuid(m_strMarkGuid); }

void CDlgCurvePlottingNew::ReadTxtTable(const std::filesystem::path& path, CCurveObject& table) {
    CCurveTableReader(table).ReadTxtTable(path);
}

void CDlgCurvePlottingNew::OnLoad() {
    ui::FileDialog dialog(true, ".txt", {},
                          ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT | ui::OFN_PATHMUSTEXIST |
                              ui::OFN_ALLOWMULTISELECT | ui::OFN_EXPLORER,
                          "TXT File (*.txt)|*.txt|", this);
    dialog.SetTitle(ui::ShownText("读取曲线数据"));
    dialog.SetInitialFolder(CSystemConfig::GetInstance()->GetWorkPath());
    if (dialog.DoModal() != ui::IDOK) return;
    LoadTable(dialog.GetPathName());
}

// The table is filled before the mark exists, because CreateCurveMark fills the lists and picks
// the axes from its columns straight away.
void CDlgCurvePlottingNew::LoadTable(const std::filesystem::path& path) {
    auto table = std::make_unique<CCurveObject>();
    ReadTxtTable(path, *table);
    CreateCurveMark(table.release());
}

void CDlgCurvePlottingNew::CreateCurveMark(CCurveObject* tableGiven) {
    // Wrapped at once, so that the return below for a missing application, document, view or paper
    // still frees the table.
    std::unique_ptr<CCurveObject> table(tableGiven);
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqModelView* view = document ? document->getModelView() : nullptr;
    CKqPaper* paper = view ? view->GetPaper() : nullptr;
    if (table == nullptr || paper == nullptr) return;
    auto mark = std::make_unique<CKqMarkCurvePlotting>(view->getTqBaseView());
    m_strMarkGuid = mark->getGuid();
    mark->setName(plat::ui::ShownText("曲线"));
    mark->SetType("曲线");
    // BuildHoopsData runs between open and close, so what it builds goes under the paper's
    // segment. If the segment can't be opened, this step is skipped and the rest of the chart is
    // still set up.
    if (plat::scene::Open_Segment_By_Key(paper->GetSymbolKey())) {
        mark->BuildHoopsData();
        plat::scene::Close_Segment();
    }
    // The mark takes the table over here, ahead of the list filling and the FindData calls that
    // depend on its columns. A table without "ey" or "Sy" leaves that list's selection and that
    // axis as they are.
    mark->SetCurveObj(table.release());
    FillColumnLists(*mark);
    if (CCurveData* x = mark->FindData("ey")) {
        SelectColumn(kXList, x);
        mark->SetXPrimary(x);
    }
    if (CCurveData* y = mark->FindData("Sy")) {
        SelectColumn(kYList, y);
        mark->SetYPrimary(y);
    }
    m_bFilling = true;
    SetDlgItemText(kSeriesText, "");
    m_bFilling = false;
    mark->Create();
    mark->Save();
    // The document owns the chart from here on; one it refuses is dropped.
    if (CComFunction::AppendMarkUp(mark.get()) != 0) mark.release();
    else m_strMarkGuid.clear();
    CComFunction::ForceUpdate();
}
