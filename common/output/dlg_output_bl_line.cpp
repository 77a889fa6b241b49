/*
 * Turns typed coordinates and a division count into probe line records, draws them in the scene
 * and hands the chosen ones to the list for output. OnCreate reads the fields and passes them to
 * AddLine, which file reading also calls; AddLine checks, stores, draws and lists the line. The
 * scene keys are shared state: m_documentRoot remembers which root the drawings belong to, and
 * m_lineRootKey is the segment they hang under. RedrawWhenRootChanged must renew both before
 * anything is drawn under a rebuilt root.
 */
#include "output/dlg_output_bl_line.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "platform/system/numbers.h"
#include "output/probe_coordinates.h"
#include "output/probe_drawing.h"
#include "platform/scene/kit.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "platform/ui/number_entry.h"
#include "setup/active_data_set.h"
#include "platform/ui/desktop.h"

namespace scene = plat::scene;
namespace ui = plat::ui;

namespace {

constexpr int kStartEdits[] = {1207, 1208, 1209};
constexpr int kEndEdits[] = {1210, 1211, 1212};
constexpr int kCountEdit = 1226;
constexpr int kSpin = 1131;
constexpr int kIncrementEdit = 1228;
constexpr int kModify = 1054;
constexpr int kCreate = 1216;
constexpr int kOutPut = 3;


// The low byte is the red part, as kRed shows, so the cycle runs blue, cyan, green, yellow.
constexpr std::uint32_t kLineColours[] = {0xFF0000, 0xFFFF00, 0xFF00, 0xFFFF};
constexpr std::uint32_t kRed = 0xFF;

}  // namespace

CDlgOutPutBLDFLine::CDlgOutPutBLDFLine() : Dialog(IDD, nullptr) {
    Map().OnCommand(kCreate, [this] { OnCreate(); });
    Map().OnCommand(kOutPut, [this] { OnOutPut(); });
    Map().OnCommand(kModify, [this] { OnModify(); });
    Map().OnNotify(ui::UDN_DELTAPOS, kSpin,
                   [this](ui::NotifyHeader& header, ui::LResult& result) { OnDeltaPosSpin(header, result); });
}

void CDlgOutPutBLDFLine::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(1215, m_list);
    dx.Control(1213, m_lineColor);
    dx.Control(1214, m_pointColor);
    dx.Check(2053, m_nMultiple);
}

bool CDlgOutPutBLDFLine::OnInitDialog() {
    Dialog::OnInitDialog();
    m_list.InitColumns();
    m_list.SetOwner(this);
    for (ui::ColorButton* button : {&m_lineColor, &m_pointColor}) {
        button->EnableOtherButton("其他...");
        button->EnableAutomaticButton("", 0, false);
    }
    InitInput();
    ResetColors();
    CheckDlgButton(kModify, 0);
    GetDlgItem(kIncrementEdit)->EnableWindow(false);
    SetDlgItemText(kIncrementEdit, "5");
    // m_documentRoot starts as kNoKey, so with a document root present this first call creates the
    // line root.
    RedrawWhenRootChanged();
    InitEngEdition();
    return true;
}

void CDlgOutPutBLDFLine::InitInput() {
    const CFileObject* file = ActiveDataSet();
    if (file == nullptr) return;
    for (int id : kStartEdits) SetDlgItemText(id, "0");
    for (int id : kEndEdits) SetDlgItemText(id, "1");
    // Data that is not 3D has its third coordinates fixed at 0, which also replaces the 1 just set
    // for the end. The proposed line then runs from (0, 0, 0) to (1, 1, 0).
    if (file->Is3DMode() == 0) {
        for (int id : {kStartEdits[2], kEndEdits[2]}) {
            SetDlgItemText(id, "0");
            GetDlgItem(id)->EnableWindow(false);
        }
    }
    SetDlgItemText(kCountEdit, "10");
}

void CDlgOutPutBLDFLine::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    const std::pair<int, const char*> captions[] = {
        {2145, "Divided Line"}, {2146, "Start"},  {2147, "End"},   {2148, "Divisions"},
        {2149, "Increment"},        {1054, "Modify"}, {2053, "Multiple files"},
        {2134, "Color setting"},    {2150, "Line"},   {2151, "Point"}, {kCreate, "Create"},
        {kOutPut, "Output"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
}

void CDlgOutPutBLDFLine::ResetColors() {
    // The index is the number of lines held: with five lines, 5 % 4 = 1 picks the second colour.
    m_lineColor.SetColor(kLineColours[m_lines.size() % 4]);
    m_pointColor.SetColor(kRed);
}

void CDlgOutPutBLDFLine::OnCreate() {
    const std::optional<std::vector<double>> values =
        ReadProbeCoordinates(*this, {kStartEdits[0], kStartEdits[1], kStartEdits[2], kEndEdits[0], kEndEdits[1], kEndEdits[2]});
    if (!values) return;
    // A negative count is taken as its size; one that is no whole number is refused.
    const std::optional<long long> typed = ui::ParseIntegerEntry(GetDlgItemText(kCountEdit));
    if (!typed) {
        ui::RefuseField(*this, kCountEdit, ui::IntegerEntryMessage());
        return;
    }
    const std::vector<double>& v = *values;
    // The size of LLONG_MIN does not fit a long long, so llabs would overflow on it; LLONG_MAX
    // stands in and is left to AddLine's range check. A typed -10 becomes 10.
    AddLine(ToProbePoint(v[0], v[1], v[2]), ToProbePoint(v[3], v[4], v[5]),
            *typed == LLONG_MIN ? LLONG_MAX : std::llabs(*typed));
}

bool CDlgOutPutBLDFLine::AddLine(const MPoint3& start, const MPoint3& end, long long count) {
    // The check yields the refusal text, empty when the line is acceptable. It runs before any
    // state changes, so a refused line leaves no trace.
    const std::string refusal = CheckProbeLine(start, end, count);
    if (!refusal.empty()) {
        MessageBox(refusal, "", ui::MB_OK);
        return false;
    }
    // The root is brought up to date before the new record is stored, so a redraw here covers only
    // the older lines and the new one is drawn once, below.
    RedrawWhenRootChanged();
    auto line = std::make_unique<OutPutBLLineData>();
    line->start = start;
    line->end = end;
    line->divisionCount = static_cast<int>(count);
    // The number is taken before the record is added, hence the + 1: the first line gets number 1.
    line->name = plat::sys::Format(plat::ui::ShownText("直线%d").c_str(), static_cast<int>(m_lines.size() + 1));
    // The raw pointer is fetched first because the move leaves line empty. It stays valid when the
    // vector grows, since the vector moves the owning pointers and not the records.
    OutPutBLLineData* record = line.get();
    m_lines.push_back(std::move(line));
    DrawLine(record, m_lineColor.GetColor(), m_pointColor.GetColor());
    m_list.UpdateList(GetLines());
    CComFunction::Update();
    // This follows the push_back, so the button already offers the colour for the next line.
    ResetColors();
    return true;
}

void CDlgOutPutBLDFLine::DrawLine(OutPutBLLineData* line, std::uint32_t lineColour, std::uint32_t pointColour) {
    // Without a line root there is nothing to draw into. The record stays in m_lines, and
    // RedrawWhenRootChanged comes back to it once a root exists.
    if (line == nullptr || m_lineRootKey == scene::kNoKey) return;
    line->lineColour = lineColour;
    line->pointColour = pointColour;
    DrawProbeLine(m_lineRootKey, *line, CurrentProbeDisplay());
}

void CDlgOutPutBLDFLine::DeleteLine(OutPutBLLineData* line) {
    // Records are matched by address, so a pointer the page does not hold removes nothing. A match
    // destroys the record, and pointers to it handed out by GetLines dangle from then on.
    std::erase_if(m_lines, [line](const auto& held) { return held.get() == line; });
}

std::vector<const OutPutBLLineData*> CDlgOutPutBLDFLine::GetLines() const {
    std::vector<const OutPutBLLineData*> lines;
    for (const auto& line : m_lines) lines.push_back(line.get());
    return lines;
}

void CDlgOutPutBLDFLine::RedrawWhenRootChanged() {
    const CTqDocument* document = ActiveDocument();
    const scene::Key root = document != nullptr ? document->GetRootKey() : scene::kNoKey;
    // An unchanged root ends the call here, which makes repeated calls cheap.
    if (root == m_documentRoot) return;
    // The old line root and the lines' segments went with the old root.
    m_documentRoot = root;
    m_lineRootKey = scene::kNoKey;
    for (const auto& line : m_lines) line->key = scene::kNoKey;
    if (root == scene::kNoKey || !scene::Open_Segment_By_Key(root)) return;
    m_lineRootKey = scene::Open_Segment("");
    // The two closes pair with the two opens, first the line root and then the document root; the
    // line root must be set before the loop, or DrawLine would return at once.
    scene::Close_Segment();
    scene::Close_Segment();
    for (const auto& line : m_lines) DrawLine(line.get(), line->lineColour, line->pointColour);
    m_list.Invalidate();
}

void CDlgOutPutBLDFLine::OnOutPut() {
    // The transfer from the controls brings m_nMultiple up to date with its check box before it is
    // used.
    if (!UpdateData(true)) return;
    m_list.OutPutFile(m_nMultiple);
}

void CDlgOutPutBLDFLine::OnModify() { GetDlgItem(kIncrementEdit)->EnableWindow(IsDlgButtonChecked(kModify) != 0); }

// The up arrow adds the increment, the down arrow subtracts it.
void CDlgOutPutBLDFLine::OnDeltaPosSpin(ui::NotifyHeader& header, ui::LResult& result) {
    result = 0;
    // A count or an increment that is no whole number is refused and the count stays as typed.
    const std::optional<int> count = ui::ReadIntegerField(*this, kCountEdit);
    if (!count) return;
    const std::optional<int> increment = ui::ReadIntegerField(*this, kIncrementEdit);
    if (!increment) return;
    const auto& spin = static_cast<ui::UpDownNotify&>(header);
    // The delta is negative for the up arrow: with count 10 and increment 5, -1 gives 10 + 5 = 15
    // and +1 gives 5. The arithmetic is done in long long because the product of two ints can
    // exceed an int; the clamp then keeps the text readable as an int at the next click.
    const long long stepped = static_cast<long long>(*count) - static_cast<long long>(spin.iDelta) * *increment;
    SetDlgItemText(kCountEdit, std::to_string(std::clamp<long long>(stepped, INT_MIN, INT_MAX)));
}
