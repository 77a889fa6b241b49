#pragma once
// The solved rock bolts of a result data set, from the bolt zone of its
// result file: one line per bolt with its pieces through the mesh, each
// piece carrying the solver's displacements at its two ends. Drawn into
// "Anchor Contour" as cylinders coloured through the colour bar by the
// current variable.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/cell.h"
#include "platform/scene/types.h"

class CContourData;
class CFileObject;

// A bolt point: its values with the names they were stored under (X, Y, Z,
// then the displacements the data set knows), so that a value is found by
// name whatever the data set's column order.
class CAnchorPoint : public CCell {
public:
    CAnchorPoint() { m_names.reserve(6); }
    // Stores the value under the name (text of static storage), widening the
    // variable's range when one is given.
    void AddNamedValue(std::string_view name, double value, CContourData* widen);
    // 1 with the value; 0 with out = 0.0 when the point holds none of that
    // name (names compared without regard to ASCII case).
    int GetValueByName(const std::string& name, double& out) const;

private:
    std::vector<std::string_view> m_names;
};

struct AnchorSegment {
    CAnchorPoint* first = nullptr;
    CAnchorPoint* second = nullptr;
};

class CAnchorLine {
public:
    CAnchorLine(CAnchorPoint* start, CAnchorPoint* end);
    ~CAnchorLine();
    CAnchorLine(const CAnchorLine&) = delete;
    CAnchorLine& operator=(const CAnchorLine&) = delete;

    void AddPoint(CAnchorPoint* point) { points.push_back(point); }
    void AddSegment(AnchorSegment* segment) { segments.push_back(segment); }
    // Fits a new piece to the bolt span: the part beyond an end is cut off
    // (the outer point moved onto that end, its values kept); a piece with
    // nothing within the span is removed with its points (false).
    bool ClipSegment(AnchorSegment* segment);
    void RemovePoint(CAnchorPoint* point);
    void RemoveSegment(AnchorSegment* segment);
    // P strictly between A and B on the line AB (within an angular tolerance).
    static bool IsBetween(const MPoint3& p, const MPoint3& a, const MPoint3& b);

    void SetKey(plat::scene::Key segmentKey) { key = segmentKey; }
    // Applies `visible` to the line's segment while that still exists.
    void UpdateVisibility();

    CAnchorPoint* start;
    CAnchorPoint* end;
    int group = 1;
    double radius = 0.1;
    bool visible = true;
    std::string name = "锚杆";
    std::vector<CAnchorPoint*> points;
    std::vector<AnchorSegment*> segments;
    plat::scene::Key key = plat::scene::kNoKey;
};

class CAnchorTable {
public:
    // The data set whose variables the bolt points are stored by.
    explicit CAnchorTable(const CFileObject* owner = nullptr);
    ~CAnchorTable();
    CAnchorTable(const CAnchorTable&) = delete;
    CAnchorTable& operator=(const CAnchorTable&) = delete;

    // A header row: "x1 y1 z1 x2 y2 z2 count [group radius]". Makes the
    // current line and answers how many result rows follow; a row of fewer
    // than 7 numbers, or one that BoltLineProblem refuses, makes no line and
    // answers 0; a negative count is 0.
    int ReadBoltLine(std::string_view row);
    // What is wrong with a header row that ReadBoltLine refuses (a group
    // number that is no integer's), or nothing.
    static std::optional<std::string> BoltLineProblem(std::string_view row);
    // A result row of 10 (plane) or more (spatial, 12) numbers: one piece of
    // the current line. Shorter rows and rows before any line are ignored.
    void ReadBoltResultLine(std::string_view row);

    // Forgets every line and group, and removes their drawing.
    void Clear();

    // Redraws "Anchor Contour" under the data set's segment (while shown and not empty).
    void Build(const CFileObject* file);
    void Show(bool shown);
    bool IsShow() const { return m_shown; }
    plat::scene::Key GetKey() const { return m_key; }
    // Forgets the drawing's keys, the lines' too, once the data set's segment is gone.
    void ResetKey();

    const std::vector<CAnchorLine*>& GetLines() const { return m_lines; }
    const std::vector<int>& GetGroupNumbers() const { return m_groups; }
    double GetRadiusScale() const { return m_radiusScale; }
    void SetRadiusScale(double scale) { m_radiusScale = scale; }
    double GetPointScale() const { return m_pointScale; }
    void SetPointScale(double scale) { m_pointScale = scale; }

    // Blank-separated numbers (a tab is no separator), each read as atof
    // reads; an empty row gives one 0.
    static std::vector<double> SplitRowNumbers(std::string_view row);

private:
    // The values a point can hold: X, Y, Z, Disp-x, Disp-y, Disp-z.
    static constexpr int kValueNames = 6;
    void AddGroupNumber(int group);
    void Draw(const CFileObject* file);
    // Which of the names the data set has (all without a data set).
    void ResolveVariables();
    CAnchorPoint* MakePoint(const double* xyz) const;
    void AddValue(CAnchorPoint& point, int name, double value, bool widen) const;

    const CFileObject* m_owner;
    std::array<bool, kValueNames> m_present{};
    std::array<CContourData*, kValueNames> m_variables{};
    plat::scene::Key m_key = plat::scene::kNoKey;
    double m_radiusScale = 10.0;
    double m_pointScale = 10.0;
    bool m_shown = true;
    CAnchorLine* m_current = nullptr;
    std::vector<int> m_groups;
    std::vector<CAnchorLine*> m_lines;
};

// The bolt section of a result file after its "bolt" line, read one
// non-empty line at a time: the solver's variable line, then each bolt's
// header row followed by its result rows.
class CBoltSectionReader {
public:
    explicit CBoltSectionReader(CAnchorTable& bolts) : m_bolts(bolts) {}
    // Takes the line into the table; what is wrong with a header row the
    // table refuses, or nothing.
    std::optional<std::string> ReadLine(std::string_view line);

private:
    CAnchorTable& m_bolts;
    enum class Expect { Variables, Header, Rows } m_expect = Expect::Variables;
    int m_rowsLeft = 0;
};
