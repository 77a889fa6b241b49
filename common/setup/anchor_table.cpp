/*
 * Turns the bolt rows of a solver's result into lines owned by CAnchorTable and draws them as
 * coloured cylinders. CBoltSectionReader feeds the rows in: a header row makes the current line,
 * and a result row after it adds a piece with two points, which ClipSegment then fits to the bolt.
 * Build draws what has been read below the data set's segment, and each drawn line keeps its own
 * segment key so that it can be hidden alone. Those keys must be dropped with ResetKey once the
 * data set's segment is gone.
 */
#include "setup/anchor_table.h"

#include <algorithm>
#include <cmath>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "files/text_scan.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "platform/scene/kit.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "setup/active_data_set.h"
#include "setup/anchor_bar.h"
#include "platform/ui/desktop.h"

namespace scene = plat::scene;

namespace {

constexpr const char* kFacesOnly = "everything = off, faces=on";
constexpr double kSamePoint = 1e-8;
constexpr std::string_view kValueName[] = {"X", "Y", "Z", "Disp-x", "Disp-y", "Disp-z"};

MPoint3 Position(const CCell& point) { return MPoint3(point.GetData(0), point.GetData(1), point.GetData(2)); }

void MoveTo(CCell& point, const MPoint3& to) {
    point.SetData(0, to.x);
    point.SetData(1, to.y);
    point.SetData(2, to.z);
}

// Deletes the item only when the list holds it, so a pointer that was never added is left alone
// and stays with the caller.
template <class T>
void EraseAndDelete(std::vector<T*>& items, T* item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) return;
    items.erase(found);
    delete item;
}

}  // namespace

// ---- CAnchorPoint ----

void CAnchorPoint::AddNamedValue(std::string_view name, double value, CContourData* widen) {
    // Value and name are appended together, because GetValueByName uses the position in m_names as
    // the index of the value.
    if (widen != nullptr) widen->UpdateMinMaxValue(value);
    AddCellData(value);
    m_names.push_back(name);
}

int CAnchorPoint::GetValueByName(const std::string& name, double& out) const {
    const auto found = std::find_if(m_names.begin(), m_names.end(),
                                    [&](std::string_view held) { return plat::sys::EqualsNoCase(held, name); });
    out = found == m_names.end() ? 0.0 : GetData(static_cast<int>(found - m_names.begin()));
    return found == m_names.end() ? 0 : 1;
}

// ---- CAnchorLine ----

CAnchorLine::CAnchorLine(CAnchorPoint* start, CAnchorPoint* end) : start(start), end(end) {}

// ReadBoltLine makes start and end as points of their own, outside `points`. A point held in both
// places would be deleted twice here.
CAnchorLine::~CAnchorLine() {
    for (AnchorSegment* segment : segments) delete segment;
    for (CAnchorPoint* point : points) delete point;
    delete start;
    delete end;
}

void CAnchorLine::RemovePoint(CAnchorPoint* point) { EraseAndDelete(points, point); }

void CAnchorLine::RemoveSegment(AnchorSegment* segment) { EraseAndDelete(segments, segment); }

bool CAnchorLine::IsBetween(const MPoint3& p, const MPoint3& a, const MPoint3& b) {
    if (p.equal(a) || p.equal(b)) return false;
    MPoint3 u = a - p;
    MPoint3 v = b - p;
    u.normalize();
    v.normalize();
    // Seen from a point between A and B, the two unit vectors are opposite and their dot product
    // is -1. The limit of 1e-6 lets the angle miss a straight line by about 0.0014 radians.
    return u.dot(v) + 1 < 1e-6;
}

// Works with fractions of the bolt's length. For a bolt from x=0 to x=10 and a piece from x=-2 to
// x=3 the fractions are -0.2 and 0.3, the overlap is 0 to 0.3, and the first point moves to x=0. A
// piece from x=12 to x=15 gives low 1.2 and high 1, so it is removed.
bool CAnchorLine::ClipSegment(AnchorSegment* segment) {
    const MPoint3 s = Position(*start);
    const MPoint3 e = Position(*end);
    const MPoint3 span = e - s;
    const double length2 = span.dot(span);
    if (length2 <= 0.0) return true;  // a bolt of no length: nothing to fit to
    // Where each end of the piece falls along the bolt, 0 at its start and 1 at its end.
    const auto along = [&](const CCell& point) { return (Position(point) - s).dot(span) / length2; };
    const double tFirst = along(*segment->first);
    const double tSecond = along(*segment->second);
    // The fractions have no unit, so the distance tolerance is divided by the length: 1e-9 for a
    // bolt of length 10.
    const double tolerance = kSamePoint / std::sqrt(length2);
    const double low = std::max(std::min(tFirst, tSecond), 0.0);
    const double high = std::min(std::max(tFirst, tSecond), 1.0);
    if (high - low <= tolerance) {
        // Both pointers are copied first, since RemoveSegment deletes the piece that holds them.
        CAnchorPoint* first = segment->first;
        CAnchorPoint* second = segment->second;
        RemoveSegment(segment);
        RemovePoint(first);
        RemovePoint(second);
        return false;
    }
    for (auto [point, t] : {std::pair{segment->first, tFirst}, std::pair{segment->second, tSecond}}) {
        if (t < 0.0) MoveTo(*point, s);
        if (t > 1.0) MoveTo(*point, e);
    }
    return true;
}

void CAnchorLine::UpdateVisibility() {
    // The key is kNoKey until the line is drawn and again after ResetKey; `visible` is kept
    // meanwhile and applied by the next Draw.
    if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) return;
    if (visible) {
        // Unset rather than set to on, so that a visible line follows the segment above it and is
        // hidden along with the whole drawing.
        scene::UnSet_Visibility();
    } else {
        scene::Set_Visibility("off");
    }
    scene::Close_Segment();
}

// ---- CAnchorTable ----

CAnchorTable::CAnchorTable(const CFileObject* owner) : m_owner(owner) {}

CAnchorTable::~CAnchorTable() {
    for (CAnchorLine* line : m_lines) delete line;
}

// m_current is cleared with the lines, so that a result row read before the next header is ignored
// instead of being added to a deleted line.
void CAnchorTable::Clear() {
    if (m_key != scene::kNoKey) scene::Delete_By_Key(m_key);
    m_key = scene::kNoKey;
    for (CAnchorLine* line : m_lines) delete line;
    m_lines.clear();
    m_groups.clear();
    m_current = nullptr;
}

std::vector<double> CAnchorTable::SplitRowNumbers(std::string_view row) {
    std::vector<double> numbers;
    numbers.reserve(12);
    std::string_view token;
    while (NextToken(row, token)) numbers.push_back(ScanDouble(token));
    if (numbers.empty()) numbers.push_back(0.0);
    return numbers;
}

// Without a data set or its variables every name counts as present but has no variable to widen.
// With them, a name the data set lacks is marked absent and AddValue skips it.
void CAnchorTable::ResolveVariables() {
    const CContourDatas* variables = m_owner ? m_owner->GetContourDatas() : nullptr;
    for (int i = 0; i < kValueNames; ++i) {
        m_variables[i] = variables ? variables->GetContourData(std::string(kValueName[i])) : nullptr;
        m_present[i] = variables == nullptr || m_variables[i] != nullptr;
    }
}

void CAnchorTable::AddValue(CAnchorPoint& point, int name, double value, bool widen) const {
    if (m_present[name]) point.AddNamedValue(kValueName[name], value, widen ? m_variables[name] : nullptr);
}

CAnchorPoint* CAnchorTable::MakePoint(const double* xyz) const {
    auto* point = new CAnchorPoint();
    for (int i = 0; i < 3; ++i) AddValue(*point, i, xyz[i], false);
    return point;
}

// Only a row of exactly 9 numbers has a group to check. A short row is no problem here, although
// ReadBoltLine makes no line from it either.
std::optional<std::string> CAnchorTable::BoltLineProblem(std::string_view row) {
    const std::vector<double> numbers = SplitRowNumbers(row);
    if (numbers.size() != 9 || plat::sys::IntegerPart(numbers[7])) return std::nullopt;
    return "the bolt's group number " + plat::sys::FormatC("%g", numbers[7]) + " is out of range";
}

// A header that announces no rows, or is refused, leaves the reader waiting for another header.
// Otherwise the announced number of lines is taken as result rows, and a row the table ignores as
// too short still counts, so the next header is found at its place.
std::optional<std::string> CBoltSectionReader::ReadLine(std::string_view line) {
    switch (m_expect) {
        case Expect::Variables:
            m_expect = Expect::Header;  // the solver's names of the piece columns
            return std::nullopt;
        case Expect::Header: {
            std::optional<std::string> problem = CAnchorTable::BoltLineProblem(line);
            m_rowsLeft = m_bolts.ReadBoltLine(line);
            if (m_rowsLeft > 0) m_expect = Expect::Rows;
            return problem;
        }
        case Expect::Rows:
            m_bolts.ReadBoltResultLine(line);
            if (--m_rowsLeft == 0) m_expect = Expect::Header;
            return std::nullopt;
    }
    return std::nullopt;
}

int CAnchorTable::ReadBoltLine(std::string_view row) {
    const std::vector<double> numbers = SplitRowNumbers(row);
    // Group and radius are read only from a row of exactly 9 numbers; any other accepted length
    // keeps the defaults of CAnchorLine, group 1 and radius 0.1.
    if (numbers.size() < 7 || (numbers.size() == 9 && !plat::sys::IntegerPart(numbers[7]))) return 0;
    ResolveVariables();
    auto* line = new CAnchorLine(MakePoint(&numbers[0]), MakePoint(&numbers[3]));
    m_lines.push_back(line);
    m_current = line;
    if (numbers.size() == 9) {
        line->group = *plat::sys::IntegerPart(numbers[7]);
        line->radius = numbers[8];
        AddGroupNumber(line->group);
    }
    // Named after the line was added, so the first bolt gets number 1.
    line->name = BoltName(static_cast<int>(m_lines.size()));
    line->visible = true;
    // A count beyond int, or not a number, announces nothing.
    const double count = std::trunc(numbers[6]);
    // The range is tested before the cast because converting a double outside int is undefined. A
    // count of 2.9 gives 2, and a NaN fails both comparisons and gives 0.
    return count > 0 && count < 2147483647.0 ? static_cast<int>(count) : 0;
}

void CAnchorTable::AddGroupNumber(int group) {
    if (std::find(m_groups.begin(), m_groups.end(), group) == m_groups.end()) m_groups.push_back(group);
}

void CAnchorTable::ReadBoltResultLine(std::string_view row) {
    if (m_current == nullptr) return;
    const std::vector<double> numbers = SplitRowNumbers(row);
    if (numbers.size() < 10) return;
    const bool plane = numbers.size() == 10;
    const int components = plane ? 2 : 3;
    CAnchorPoint* first = MakePoint(&numbers[0]);
    CAnchorPoint* second = MakePoint(&numbers[3]);
    // A spatial row short of numbers keeps the values it has.
    for (int i = 0; i < components; ++i) {
        // The displacements follow the six coordinates, first point before second. A plane row has
        // them at 6, 7 and 8, 9; a spatial row at 6 to 8 and 9 to 11, so a row of 11 numbers
        // leaves the second point without Disp-z.
        const std::size_t atFirst = static_cast<std::size_t>(6 + i);
        const std::size_t atSecond = static_cast<std::size_t>(6 + components + i);
        AddValue(*first, 3 + i, numbers[atFirst], false);
        if (atSecond < numbers.size()) AddValue(*second, 3 + i, numbers[atSecond], !plane);
    }
    // Points and piece must be in the line's lists before ClipSegment runs, since it removes them
    // by searching those lists.
    m_current->AddPoint(first);
    m_current->AddPoint(second);
    auto* segment = new AnchorSegment{first, second};
    m_current->AddSegment(segment);
    m_current->ClipSegment(segment);
}

void CAnchorTable::Build(const CFileObject* file) {
    if (m_lines.empty() || !m_shown || file == nullptr) return;
    // The old drawing goes first, so that repeated builds do not pile up cylinders.
    if (m_key != scene::kNoKey) scene::Delete_By_Key(m_key);
    if (!scene::Open_Segment_By_Key(file->GetKey())) return;
    m_key = scene::Open_Segment("Anchor Contour");
    scene::Set_Rendering_Options("texture interpolation=off");
    scene::Set_Visibility(kFacesOnly);
    Draw(file);
    scene::Close_Segment();
    scene::Close_Segment();
}

void CAnchorTable::Draw(const CFileObject* file) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    const CColorBar* colourBar = document->GetTirnContour().GetColorBar();
    const std::string variable = file->GetContourDatas()->GetCurrentContourDataName();
    // A point without the current variable is coloured as value 0. The packed colour has red in
    // its lowest byte: 0x0080FF gives red 1.0, green about 0.5 and blue 0.
    const auto colourOf = [&](const CAnchorPoint& point) {
        double value = 0.0;
        point.GetValueByName(variable, value);
        const unsigned colour = colourBar ? colourBar->getColorByValue(static_cast<float>(value)) : 0u;
        return MPoint3((colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
    };
    for (CAnchorLine* line : m_lines) {
        line->SetKey(scene::Open_Segment(""));
        const double radius = line->radius * m_radiusScale;
        for (const AnchorSegment* segment : line->segments) {
            const MPoint3 a = colourOf(*segment->first);
            const MPoint3 b = colourOf(*segment->second);
            const MPoint3 p = Position(*segment->first);
            const MPoint3 q = Position(*segment->second);
            scene::Open_Segment("");
            // A cylinder has one colour, the mean of the colours at its two ends.
            scene::Set_Color(plat::sys::Format("faces=(R=%f G=%f B=%f)", (a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2));
            scene::Insert_Cylinder(scene::Point{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)},
                                   scene::Point{static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)},
                                   radius, "both");
            scene::Close_Segment();
        }
        scene::Close_Segment();
        // Applied after the line's segment is closed, as it reopens it by key; this keeps a hidden
        // bolt hidden through a redraw.
        line->UpdateVisibility();
    }
}

// The data set's segment went, and the lines' segments in it.
void CAnchorTable::ResetKey() {
    m_key = scene::kNoKey;
    for (CAnchorLine* line : m_lines) line->SetKey(scene::kNoKey);
}

// Changes the existing drawing only. The flag is stored even without one, and Build draws nothing
// while it is false.
void CAnchorTable::Show(bool shown) {
    m_shown = shown;
    if (m_key != scene::kNoKey && scene::Open_Segment_By_Key(m_key)) {
        if (shown) {
            scene::Set_Visibility(kFacesOnly);
            scene::UnSet_Rendering_Options();
        } else {
            scene::Set_Visibility("off");
            scene::Set_Rendering_Options("attribute lock = (visibility = (faces))");
        }
        scene::Close_Segment();
    }
    CComFunction::Update();
}
