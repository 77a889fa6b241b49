/*
 * Turns typed coordinates, or points handed in from a file, into named probe points and writes
 * their values out on request. Both ways meet in AddPoint, which builds the record and gives it to
 * the list control; the list owns the records from then on, and output borrows them back through
 * GetPoints. Output needs an active document and a chosen path before it does any work.
 */
#include "output/dlg_output_bl_point.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "output/probe_coordinates.h"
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
    // The third field already holds 0 from the loop, so disabling it is enough to keep points of
    // data that is not 3D in the plane.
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
    const std::optional<std::vector<double>> values = ReadProbeCoordinates(*this, {kEdits[0], kEdits[1], kEdits[2]});
    // No values means the fields were not accepted, and no point is made.
    if (values) AddPoint(ToProbePoint((*values)[0], (*values)[1], (*values)[2]));
}

void CDlgOutPutBLByPoint::AddPoint(const MPoint3& point) {
    auto record = std::make_unique<OutPutBLPointData>();
    record->point = point;
    // The counter is raised before use and not lowered anywhere here: the first point is Point1,
    // and after three have been made the next is Point4, even if some were removed from the list.
    record->name = "Point" + std::to_string(++m_nCreated);
    // Ownership of the record passes to the list, so record must not be used after this line. The
    // colour is read now because the button is reset below, which makes a chosen colour apply to
    // one point.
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
    // The wait cursor is created after the path has been asked for and lasts until the method
    // returns, so it covers the computing and writing but not the dialog.
    const ui::WaitCursor wait;
    const std::vector<const OutPutBLPointData*> points = m_list.GetPoints();
    // The check box, read by UpdateData above, selects the writer; whichever runs, its result goes
    // to the same failure report.
    ReportProbeOutputFailure(m_nMultiple != 0 ? OutPutBLPointValuesByFile(*document, points, path)
                                              : OutPutBLPointValues(*document, points, path));
}
