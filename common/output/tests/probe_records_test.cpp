// Probe records, their checks and division points, and the probes read from
// request files and point tables.
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "output/probe_records.h"
#include "output/probe_requests.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"

namespace scene = plat::scene;

namespace {

// The records store single precision, so the expected value is rounded to float and widened again
// before an exact comparison. Comparing with 0.1 directly would fail, as the nearest float is
// about 0.1000000015.
void ExpectPoint(const MPoint3& actual, const MPoint3& expected) {
    EXPECT_EQ(actual.x, static_cast<double>(static_cast<float>(expected.x)));
    EXPECT_EQ(actual.y, static_cast<double>(static_cast<float>(expected.y)));
    EXPECT_EQ(actual.z, static_cast<double>(static_cast<float>(expected.z)));
}

// The parser judges only the form of a request: a count, then groups in brackets with a comma
// after each number. Whether the count makes sense is left to CheckProbeLine, so 0 and -3 pass
// here unchanged.
TEST(ProbeRequests, LineRequests) {
    struct Case {
        const char* value;
        bool taken;
        int count;
        MPoint3 start;
        MPoint3 end;
    };
    const Case cases[] = {
        {"10,(0,0,0,),(100,0,0,)", true, 10, {0, 0, 0}, {100, 0, 0}},
        {"10,(1.5,2.25,3,),(4.5,6.75,9,)", true, 10, {1.5, 2.25, 3}, {4.5, 6.75, 9}},
        {"0,(0,0,0,),(1,0,0,)", true, 0, {0, 0, 0}, {1, 0, 0}},     // the line's check refuses it
        {"-3,(0,0,0,),(1,0,0,)", true, -3, {0, 0, 0}, {1, 0, 0}},   // so it is read as it stands
        {"10,(0,0,0),(100,0,0)", false, 0, {}, {}},                 // the last numbers lack their commas
        {"10,(0,0,,0,),(1,1,1,)", false, 0, {}, {}},                 // cutting stops at the empty number
        {"10,0,0,0,100,0,0,", false, 0, {}, {}},                     // no groups
        {"7,(1,2,3,)", true, 7, {1, 2, 3}, {1, 2, 3}},               // one group is first and last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto request = ParseBLLine(c.value);
        ASSERT_EQ(request.has_value(), c.taken);
        // A refused text has no request to compare, so the remaining fields of its case are never
        // looked at.
        if (!request) continue;
        EXPECT_EQ(request->count, c.count);
        ExpectPoint(request->start, c.start);
        ExpectPoint(request->end, c.end);
    }
}

// Exactly three numbers are wanted, each followed by a comma. The refused texts lack the last
// comma, hold a fourth number, or begin with an empty one.
TEST(ProbeRequests, PointRequestsNeedTheirTrailingComma) {
    EXPECT_FALSE(ParseBLPoint("1,2,3"));
    EXPECT_FALSE(ParseBLPoint("1,2,3,4,"));
    EXPECT_FALSE(ParseBLPoint(",1,2,3,"));
    const auto point = ParseBLPoint("1,2,0.1,");
    ASSERT_TRUE(point);
    ExpectPoint(*point, {1, 2, 0.1});
    EXPECT_NE(point->z, 0.1);  // stored in single precision
}

TEST(ProbeRequests, FileLinesInOrder) {
    const std::vector<std::string> lines = {
        "# requests",
        "BLOutPutPoint=1,2,3,",
        "BLOutPutLine 10,(0,0,0,),(1,0,0,)",  // no "="
        "xBLOutPutLine=4,(0,0,0,),(1,0,0,)",  // the key may stand anywhere
        "BLOutPutPoint=",
        "BLOutPutPoint=1,2,3",
        "BLOutPutPoint=4,5,6,",
    };
    const std::vector<ProbeRequest> requests = ParseProbeRequests(lines);
    // Of the seven lines only the second, the fourth and the last give requests. Lines and points
    // share one list in file order, and a malformed line is dropped without ending the reading.
    ASSERT_EQ(requests.size(), 3u);
    ExpectPoint(std::get<MPoint3>(requests[0]), {1, 2, 3});
    EXPECT_EQ(std::get<ProbeLineRequest>(requests[1]).count, 4);
    ExpectPoint(std::get<MPoint3>(requests[2]), {4, 5, 6});
}

// After the switch line a row counts as a point only if it has three fields once outer blanks are
// trimmed. A tab at the end is not trimmed and adds an empty fourth field, so (4, 5, 6) is lost;
// "1\tagain" has two fields and is passed over as well.
TEST(ProbeRequests, PointTableStartsAfterItsSwitchLine) {
    const std::vector<std::string> lines = {
        "9\t9\t9",          // before the switch: skipped
        "header",
        "1\tpoints",        // switches reading on
        "1\t2\t3",
        "4\t5\t6\t",        // a trailing tab makes four fields
        "  7\t8\t9  ",      // blanks trimmed
        "1\tagain",         // switches nothing off
        "0.5\t0.25\t0",
    };
    const std::vector<MPoint3> points = ParsePointTable(lines);
    ASSERT_EQ(points.size(), 3u);
    ExpectPoint(points[0], {1, 2, 3});
    ExpectPoint(points[1], {7, 8, 9});
    ExpectPoint(points[2], {0.5, 0.25, 0});
}

// An empty message means that the line is accepted. Ends are compared with a tolerance, so 1e-14
// apart counts as equal. The count is passed as long long so that the size of INT_MIN, 2147483648,
// arrives intact and is refused as too large.
TEST(ProbeLine, Checks) {
    struct Case {
        MPoint3 end;
        long long count;
        const char* message;
    };
    const Case cases[] = {
        {{1, 1, 1}, 10, ""},
        {{1, 1, 1}, 1, ""},
        {{1, 1, 1}, kMaxProbeDivisions, ""},
        {{1e-14, 0, 0}, 10, "起点-终点坐标相同，请输入正确的参数!"},
        {{0, 0, 0}, 0, "起点-终点坐标相同，请输入正确的参数!"},  // equal ends are told first
        {{1, 0, 0}, 0, "等分间距数据不正确!"},
        {{1, 0, 0}, -3, "等分间距数据不正确!"},
        {{1, 0, 0}, kMaxProbeDivisions + 1, "等分间距数据不正确!"},
        {{1, 0, 0}, -static_cast<long long>(INT_MIN), "等分间距数据不正确!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(CheckProbeLine({0, 0, 0}, c.end, c.count), c.message);
    }
}

// Four divisions give five points, one more than the count. The step is (5 - 1) / 4 = 1, so x runs
// from 1 to 5 and the last point is the line's end.
TEST(ProbeLine, DivisionPointsIncludeBothEnds) {
    OutPutBLLineData line;
    line.start = {1, 2, 0};
    line.end = {5, 2, 0};
    line.divisionCount = 4;
    const std::vector<MPoint3> points = line.GetDivisionPoints();
    ASSERT_EQ(points.size(), 5u);
    for (int k = 0; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(k)].x, 1.0 + k);
        EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(k)].y, 2.0);
    }
}

TEST(ProbeRecords, DeleteOnlyTheirOwnSegment) {
    scene::Database database;
    scene::UseDatabase use(database);
    std::vector<std::string> log;
    database.SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    const scene::Key kept = scene::Create_Segment("/kept");
    {
        // The inner block ends before the last check, so the destructors of both unplaced records
        // have run by then. Having no key, they must delete nothing.
        OutPutBLPointData unplaced;  // never added: owns no segment
        EXPECT_EQ(unplaced.key, scene::kNoKey);
        OutPutBLLineData line;
        EXPECT_EQ(line.key, scene::kNoKey);
        auto point = std::make_unique<OutPutBLPointData>();
        point->key = scene::Create_Segment("/probe");
        // Destroying the record deletes the segment whose key it holds. A key therefore belongs to
        // one record only, and a second holder would be left with a key to nothing.
        point.reset();
        EXPECT_EQ(scene::Find_Segment_Key("/probe"), scene::kNoKey);
    }
    EXPECT_EQ(scene::Find_Segment_Key("/kept"), kept);
}

}  // namespace
