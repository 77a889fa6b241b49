#include "output/dlg_output_bl_point.h"

#include <memory>
#include <string>
#include <utility>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "output/probe_output_dialog.h"
#include "output/probe_values.h"
#include "platform/ui/cursor.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "setup/active_data_set.h"

namespace ui = plat::ui;

namespace {

constexpr int kEdits[] = {1218, 1219, 1220};
constexpr int kCreate = 1223;
constexpr int kOutPut = 1224;
constexpr const char* kEmptyMessages[] = {"起点的x坐标不能为空,请填写正确数值!", "起点的y坐标不能为空,请填写正确数值!",
                                          "起点的z坐标不能为空,请填写正确数值!"};
constexpr std::uint32_t kRed = 0xFF;

}  // namespace

CDlgOutPutBLByPoint::CDlgOutPutBLByPoint() : Dialog(IDD, nullptr) {
    Map().OnCommand(kCreate, [this] { OnCreate(); });
    Map().OnCommand(kOutPut, [this] { OnOutPut(); });
}

void CDlgOutPutBLByPoint::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(1227, m_list);
    dx.Control(1221, m_pointColor);
    dx.Check(2053, m_nMultiple);
}

bool CDlgOutPutBLByPoint::OnInitDialog() {
    Dialog::OnInitDialog();
    m_list.InitColumns();
    InitInput();
    m_pointColor.EnableOtherButton("其他...");
    m_pointColor.EnableAutomaticButton("", 0, false);
    m_pointColor.SetColor(kRed);
    InitEngEdition();
    return true;
}

void CDlgOutPutBLByPoint::InitInput() {
    const CFileObject* file = ActiveDataSet();
    if (file == nullptr) return;
    for (int id : kEdits) SetDlgItemText(id, "0");
    if (file->Is3DMode() == 0) GetDlgItem(kEdits[2])->EnableWindow(false);
}

void CDlgOutPutBLByPoint::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    const std::pair<int, const char*> captions[] = {{2151, "Point"},         {2053, "Multiple files"},
                                                    {2134, "Color setting"}, {2152, "Point"},
                                                    {kCreate, "Create"},     {kOutPut, "Output"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
}

void CDlgOutPutBLByPoint::OnCreate() {
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string text = GetDlgItemText(kEdits[i]);
        if (text.empty()) {
            MessageBox(kEmptyMessages[i], "", ui::MB_OK);
            return;
        }
        values[i] = CComFunction::atod_Tool(text);
    }
    AddPoint(ToProbePoint(values[0], values[1], values[2]));
}

void CDlgOutPutBLByPoint::AddPoint(const MPoint3& point) {
    auto record = std::make_unique<OutPutBLPointData>();
    record->point = point;
    record->name = "Point" + std::to_string(++m_nCreated);
    m_list.AddPoint(std::move(record), m_pointColor.GetColor());
    CComFunction::Update();
    m_pointColor.SetColor(kRed);
}

void CDlgOutPutBLByPoint::OnOutPut() {
    if (!UpdateData(true)) return;
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    const std::filesystem::path path = AskProbeOutputPath(this, "点变量");
    if (path.empty()) return;
    const ui::WaitCursor wait;
    const std::vector<const OutPutBLPointData*> points = m_list.GetPoints();
    ReportProbeOutputFailure(m_nMultiple != 0 ? OutPutBLPointValuesByFile(*document, points, path)
                                              : OutPutBLPointValues(*document, points, path));
}
