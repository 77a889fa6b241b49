/*
 * Keeps bolts as line segments with a group and a radius, finds where they cross the elements of a
 * data set, and draws them into the scene. A bolt computes its crossings once and then keeps them.
 * The collection owns its bolts, names and colours them, and Build draws each into its own segment
 * below the data set's and hands it the key. Without those keys Show and ShowIntersectPoints have
 * nothing to draw on, so Build comes first, and ResetKey must follow when the data set's segment
 * is gone.
 */
#include "setup/anchor_bar.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"
#include "setup/active_data_set.h"
#include "setup/anchor_table.h"

namespace scene = plat::scene;

namespace {

constexpr const char* kFacesOnly = "everything = off, faces=on";
constexpr const char* kTextureOff = "texture interpolation = off";
// The bolts lie in the rock and, on a result, where its bolts coloured by
// the variable lie: drawn in front of them, the group colours are seen.
constexpr const char* kInFront = "depth range = (0, 0.1)";

scene::Point ToPoint(const MPoint3& p) {
    return scene::Point{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// The points where the segment meets the element's edges or faces, each once.
std::vector<MPoint3> MeetingPoints(const CElement& element, const MPoint3& start, const MPoint3& end) {
    // Fresh lists for each call, so the result holds this element's points alone and not those
    // gathered along the whole bolt.
    std::vector<MPoint3> found;
    std::map<std::string, int> keys;
    element.IsCrossElementByLine(start, end, found, keys);
    std::vector<MPoint3> points;
    for (const MPoint3& p : found) {
        if (!CAnchorBar::IsSamePointOnList(points, p)) points.push_back(p);
    }
    // In the bolt's direction, the point nearer its start first.
    std::sort(points.begin(), points.end(),
              [&](const MPoint3& a, const MPoint3& b) { return (a - start).length() < (b - start).length(); });
    return points;
}

}  // namespace

// ---- CAnchorBar ----

CAnchorBar::CAnchorBar(const MPoint3& start, const MPoint3& end, int group)
    : m_startPoint(start), m_endPoint(end), m_nGroupNumber(group) {}

// The records are held by unique_ptr, so a default copy is impossible. The first constructor sets
// up a whole object, and the assignment then clones the rest.
CAnchorBar::CAnchorBar(const CAnchorBar& other) : CAnchorBar(other.m_startPoint, other.m_endPoint, other.m_nGroupNumber) {
    *this = other;
}

CAnchorBar& CAnchorBar::operator=(const CAnchorBar& other) {
    // Without this test a self-assignment would clear the records before copying them.
    if (this == &other) return *this;
    m_strName = other.m_strName;
    m_dRadius = other.m_dRadius;
    m_nShow = other.m_nShow;
    // The keys are copied as they are, so the copy refers to the same scene segments as its source
    // until SetKey is called.
    m_lKey = other.m_lKey;
    m_lPointsKey = other.m_lPointsKey;
    m_startPoint = other.m_startPoint;
    m_endPoint = other.m_endPoint;
    m_nGroupNumber = other.m_nGroupNumber;
    m_bComputed = other.m_bComputed;
    m_vecIntersectPoints = other.m_vecIntersectPoints;
    m_listElement = other.m_listElement;
    m_listAnchorBarData.clear();
    for (const auto& record : other.m_listAnchorBarData) {
        // Each record is cloned, so neither bolt's records depend on how long the other lives.
        m_listAnchorBarData.push_back(std::make_unique<AnchorBarData>(*record));
    }
    return *this;
}

CAnchorBar::~CAnchorBar() = default;

void CAnchorBar::SetKey(scene::Key key) {
    m_lKey = key;
    // The markers lived in the previous drawing.
    m_lPointsKey = scene::kNoKey;
}

// The pointers are borrowed: they end when the bolt is computed, assigned to or destroyed.
std::list<AnchorBarData*> CAnchorBar::GetAnChorBardataList() const {
    std::list<AnchorBarData*> records;
    for (const auto& record : m_listAnchorBarData) records.push_back(record.get());
    return records;
}

int CAnchorBar::ComputeIntersectPoints() {
    if (m_bComputed) return 1;
    const CFileObject* file = ActiveDataSet();
    // Without a data set the bolt stays uncomputed, so a later call tries again.
    return file ? ComputeIntersectPoints(*file) : 0;
}

int CAnchorBar::ComputeIntersectPoints(const CFileObject& file) {
    // Once computed, the file passed in is not looked at, so the result belongs to the first data
    // set that was used.
    if (m_bComputed) return 1;
    const CElementTable* elements = file.GetElementTable();
    if (elements == nullptr) return 0;
    // Only elements whose box meets the bolt can cross it; in id order, as
    // a pass over the whole table would meet them.
    std::vector<int> candidates;
    elements->GetElementsAlongSegment(m_startPoint, m_endPoint, candidates);
    m_listElement.clear();
    m_listAnchorBarData.clear();
    std::vector<MPoint3> points;
    std::map<std::string, int> keys;
    for (int id : candidates) {
        const CElement* element = elements->GetElementById(id);
        // The same points and keys go to each element, which gathers the crossings of the whole
        // bolt. MeetingPoints then asks the element again on its own, so a point on a face shared
        // by two neighbours stands in both their records.
        if (element == nullptr || !element->IsCrossElementByLine(m_startPoint, m_endPoint, points, keys)) continue;
        m_listElement.push_back(element->GetElementID());
        auto record = std::make_unique<AnchorBarData>();
        record->m_nElementID = element->GetElementID();
        record->m_vecPoints = MeetingPoints(*element, m_startPoint, m_endPoint);
        m_listAnchorBarData.push_back(std::move(record));
    }
    m_vecIntersectPoints = std::move(points);
    // Set even when no element was crossed: an empty result is a result and is not computed again.
    m_bComputed = 1;
    return 1;
}

void CAnchorBar::Show(int show) {
    m_nShow = show;
    // The key is tested first, so no open is tried without one. Returning here leaves nothing
    // open, which keeps opens and closes in pairs.
    if (m_lKey == scene::kNoKey || !scene::Open_Segment_By_Key(m_lKey)) return;
    if (show) {
        scene::UnSet_Visibility();
    } else {
        scene::Set_Visibility("off");
    }
    scene::Close_Segment();
}

void CAnchorBar::ShowIntersectPoints() {
    if (m_lKey == scene::kNoKey) return;
    // The result is not needed: when nothing could be computed, the marker segment is simply left
    // empty.
    ComputeIntersectPoints();
    // The markers of an earlier call go first, or they would pile up below the bolt.
    if (m_lPointsKey != scene::kNoKey) scene::Delete_By_Key(m_lPointsKey);
    scene::Open_Segment_By_Key(m_lKey);
    // Opened inside the bolt's segment, so the markers vanish with it when the bolt's drawing is
    // deleted. The two closes below match these two opens.
    m_lPointsKey = scene::Open_Segment("");
    for (const MPoint3& p : m_vecIntersectPoints) scene::Insert_Marker(p.x, p.y, p.z);
    scene::Set_Color("markers=red");
    scene::Set_Visibility("markers=on");
    scene::Set_Marker_Size(2.0);
    scene::Close_Segment();
    scene::Close_Segment();
}

// A match needs the same element, the same number of points and the same coordinates in the same
// order. The tolerance is absolute: near 1000 neighbouring doubles are about 1.1e-13 apart, so
// there the values must be identical.
int CAnchorBar::IsHasData(const AnchorBarData* record) const {
    if (record == nullptr) return 0;
    const auto close = [](double a, double b) { return std::fabs(a - b) < 1e-13; };
    for (const auto& held : m_listAnchorBarData) {
        if (held->m_nElementID != record->m_nElementID || held->m_vecPoints.size() != record->m_vecPoints.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < held->m_vecPoints.size() && same; ++i) {
            const MPoint3& a = held->m_vecPoints[i];
            const MPoint3& b = record->m_vecPoints[i];
            same = close(a.x, b.x) && close(a.y, b.y) && close(a.z, b.z);
        }
        if (same) return 1;
    }
    return 0;
}

int CAnchorBar::IsSamePointOnList(std::vector<MPoint3> points, MPoint3 point) {
    // Sameness is decided by MPoint3::equal and not by the 1e-13 of IsHasData.
    return std::any_of(points.begin(), points.end(), [&](const MPoint3& p) { return p.equal(point); }) ? 1 : 0;
}

// ---- CAnchorBarCollect ----

CAnchorBarCollect::CAnchorBarCollect() { InitColors(); }

// The bolt pointers are not copied with the other members, as both collections would then delete
// the same bolts.
CAnchorBarCollect::CAnchorBarCollect(const CAnchorBarCollect& other)
    : m_vecGroupNumbers(other.m_vecGroupNumbers),
      m_lKey(other.m_lKey),
      m_colors(other.m_colors),
      m_bShow(other.m_bShow),
      m_dRadiusRatio(other.m_dRadiusRatio) {
    CopyBolts(other);
}

CAnchorBarCollect& CAnchorBarCollect::operator=(const CAnchorBarCollect& other) {
    if (this != &other) {
        // CopyBolts just appends, so the old bolts go first. On self-assignment this would delete
        // the source, hence the test above.
        Clear();
        CopyBolts(other);
        m_vecGroupNumbers = other.m_vecGroupNumbers;
        m_lKey = other.m_lKey;
        m_colors = other.m_colors;
        m_bShow = other.m_bShow;
        m_dRadiusRatio = other.m_dRadiusRatio;
    }
    return *this;
}

CAnchorBarCollect::~CAnchorBarCollect() { Clear(); }

void CAnchorBarCollect::CopyBolts(const CAnchorBarCollect& other) {
    // Goes past Append so that the copies keep their names instead of being numbered again. Append
    // lets no null in, so each pointer can be followed.
    for (const CAnchorBar* bolt : other.m_vecAnchorBars) m_vecAnchorBars.push_back(new CAnchorBar(*bolt));
}

// Red is the low byte, as Build unpacks it: red, green, blue, yellow, magenta, cyan.
void CAnchorBarCollect::InitColors() { m_colors = {0xFF, 0xFF00, 0xFF0000, 0xFFFF, 0xFF00FF, 0xFFFF00}; }

// Takes ownership of the bolt, which Delete, Clear or the destructor frees later.
void CAnchorBarCollect::Append(CAnchorBar* bolt) {
    if (bolt == nullptr) return;
    m_vecAnchorBars.push_back(bolt);
    // After the push, so the count includes the new bolt and the first one gets number 1. A name
    // set before is overwritten.
    bolt->SetName(OnitialAnchorBarName());
    const int group = bolt->GetGroupNumber();
    if (std::find(m_vecGroupNumbers.begin(), m_vecGroupNumbers.end(), group) == m_vecGroupNumbers.end()) {
        m_vecGroupNumbers.push_back(group);
    }
}

void CAnchorBarCollect::Delete(CAnchorBar* bolt) {
    const auto held = std::find(m_vecAnchorBars.begin(), m_vecAnchorBars.end(), bolt);
    // A pointer this collection does not hold is left alone, so it is never freed here.
    if (bolt == nullptr || held == m_vecAnchorBars.end()) return;
    m_vecAnchorBars.erase(held);
    delete bolt;
}

void CAnchorBarCollect::Clear() {
    for (CAnchorBar* bolt : m_vecAnchorBars) delete bolt;
    m_vecAnchorBars.clear();
    m_vecGroupNumbers.clear();
}

std::string BoltName(int position) {
    // The pattern is translated before the number is filled in, so a translation has to keep its
    // one %d.
    return plat::sys::Format(plat::ui::ShownText("锚杆%d").c_str(), position);
}

std::string CAnchorBarCollect::OnitialAnchorBarName() const {
    return BoltName(static_cast<int>(m_vecAnchorBars.size()));
}

void CAnchorBarCollect::AdoptResultBolts(const CAnchorTable& table) {
    // Bolts already present win: the table fills just an empty collection, and a second call adds
    // nothing.
    if (!m_vecAnchorBars.empty()) return;
    auto position = [](const CAnchorPoint& point) { return MPoint3(point.GetData(0), point.GetData(1), point.GetData(2)); };
    for (const CAnchorLine* line : table.GetLines()) {
        auto* bolt = new CAnchorBar(position(*line->start), position(*line->end), line->group);
        bolt->SetRadius(line->radius);
        Append(bolt);
    }
}

CAnchorBarCollect::Colour CAnchorBarCollect::GetGroupColour(int group) const {
    const int count = static_cast<int>(m_colors.size());
    // Groups count from 1 and wrap around: with six colours group 7 takes the first again. Adding
    // count before the second remainder keeps group 0 in range, at index 5 instead of -1. The
    // palette must not be empty.
    const int index = ((group - 1) % count + count) % count;
    return m_colors[static_cast<std::size_t>(index)];
}

void CAnchorBarCollect::Build() {
    if (const CFileObject* file = ActiveDataSet()) Build(*file);
}

void CAnchorBarCollect::Build(const CFileObject& file) {
    if (!scene::Open_Segment_By_Key(file.GetKey())) return;
    m_lKey = scene::Open_Segment("AnchorInput");
    // Empties what an earlier build left, so building again replaces the bolts instead of drawing
    // them twice.
    scene::Flush_Contents(".", "everything");
    scene::Set_Rendering_Options(kTextureOff);
    scene::Set_Rendering_Options(kInFront);
    scene::Set_Visibility(kFacesOnly);
    for (CAnchorBar* bolt : m_vecAnchorBars) {
        if (bolt == nullptr) continue;
        const Colour c = GetGroupColour(bolt->GetGroupNumber());
        // For group 4 the colour 0xFFFF unpacks to red 1, green 1, blue 0.
        const float r = static_cast<float>(c & 0xFF) / 255.0f;
        const float g = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
        const float b = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
        // Each bolt gets a segment of its own, so its colour stays its own and Show can hide it
        // alone.
        const scene::Key key = scene::Open_Segment("");
        scene::Set_Color(plat::sys::Format("lines=(R=%f G=%f B=%f),faces=(R=%f G=%f B=%f)", r, g, b, r, g, b));
        // Set on the bolt itself because the segment above shows faces only, and a bolt of radius
        // 0 is nothing but a line.
        scene::Set_Visibility("everything=off,lines=on,faces=on");
        const scene::Point start = ToPoint(bolt->GetStartPoint());
        const scene::Point end = ToPoint(bolt->GetEndPoint());
        const double radius = bolt->GetRadius() * m_dRadiusRatio;
        // A positive radius gives a cylinder and zero a line. A negative one inserts nothing,
        // though the bolt still gets its segment and key.
        if (radius > 0) {
            scene::Insert_Cylinder(start, end, radius, "both");
        } else if (radius == 0) {
            scene::Insert_Line(start, end);
        }
        scene::Close_Segment();
        // This also drops the bolt's marker key, whose segment went when the contents were flushed
        // above.
        bolt->SetKey(key);
    }
    scene::Close_Segment();
    scene::Close_Segment();
}

// The data set's segment went, and with it every bolt's segment: no key of
// them may reach the scene again.
void CAnchorBarCollect::ResetKey() {
    m_lKey = scene::kNoKey;
    for (CAnchorBar* bolt : m_vecAnchorBars) {
        if (bolt != nullptr) bolt->SetKey(scene::kNoKey);
    }
}

void CAnchorBarCollect::Show(bool show) {
    m_bShow = show ? 1 : 0;
    if (m_lKey != scene::kNoKey && scene::Open_Segment_By_Key(m_lKey)) {
        if (show) {
            scene::Set_Visibility(kFacesOnly);
            // Removes the lock set while hiding, but with it all other rendering options of the
            // segment, which is why texture and depth range are set again below.
            scene::UnSet_Rendering_Options();
        } else {
            scene::Set_Visibility("off");
            // The bolts' own segments turn their faces on, which would win over the "off" set
            // here; the lock makes this segment's face visibility hold for them.
            scene::Set_Rendering_Options("attribute lock = (visibility = (faces))");
        }
        scene::Set_Rendering_Options(kTextureOff);
        scene::Set_Rendering_Options(kInFront);
        scene::Close_Segment();
    }
    // Outside the test, so the view is refreshed even when there is no drawing yet and just the
    // flag changed.
    CComFunction::Update();
}
