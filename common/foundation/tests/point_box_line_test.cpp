/*
 * Pins down the arithmetic, tolerances and edge cases of points, boxes and lines. Points are
 * compared with a small tolerance, which also makes them usable as keys of an ordered map. Boxes
 * start inverted so that the first point added sets both corners, and that same state is what a
 * reset returns to. Lines are plain records of up to two cells, a list of elements and some
 * display settings, all of which a copy takes over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "foundation/box3.h"
#include "foundation/line.h"
#include "foundation/mpoint3.h"

namespace {

void ExpectPoint(const MPoint3& p, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.z, z);
}

TEST(MPoint3, VectorOperations) {
    const MPoint3 a(1, 2, 3), b(4, 5, 6);
    EXPECT_DOUBLE_EQ(a.dot(b), 32);
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3. Swapping the operands would
    // flip every sign.
    ExpectPoint(a.cross(b), -3, 6, -3);
    ExpectPoint(b - a, 3, 3, 3);
    ExpectPoint(a * 2.0f, 2, 4, 6);
    MPoint3 c = a;
    c *= 0.5f;
    ExpectPoint(c, 0.5, 1, 1.5);
    EXPECT_DOUBLE_EQ(MPoint3(0, 3, 4).length(), 5);
    EXPECT_DOUBLE_EQ(MPoint3(1, 1, 1).toLength(MPoint3(1, 4, 5)), 5);
}

TEST(MPoint3, ScalingWidensAFloatFactor) {
    // The factor is a float: 0.1f is not 0.1.
    EXPECT_DOUBLE_EQ((MPoint3(1, 0, 0) * 0.1f).x, static_cast<double>(0.1f));
}

TEST(MPoint3, NormalizeHasNoGuardForZero) {
    MPoint3 v(0, 3, 4);
    v.normalize();
    ExpectPoint(v, 0, 0.6, 0.8);
    MPoint3 zero(0, 0, 0);
    zero.normalize();
    // 0 divided by a length of 0 is NaN, so a caller that may hold a zero vector has to test the
    // length first.
    EXPECT_FALSE(std::isfinite(zero.x));
}

TEST(MPoint3, TolerantEqualityAndOrder) {
    // The two offsets bracket the tolerance: 5e-9 still counts as equal, 2e-8 no longer does.
    const MPoint3 a(1, 2, 3), nearA(1 + 5e-9, 2, 3), apart(1 + 2e-8, 2, 3);
    EXPECT_TRUE(a.equal(nearA));
    EXPECT_FALSE(a < nearA);
    EXPECT_FALSE(nearA < a);
    EXPECT_FALSE(a.equal(apart));
    EXPECT_TRUE(a < apart);
    EXPECT_TRUE(a < MPoint3(1, 2, 3.1));
    EXPECT_TRUE(a < MPoint3(1 + 5e-9, 2.5, 0));  // x equivalent, y decides
    EXPECT_FALSE(MPoint3(2, 0, 0) < a);

    // Equivalent points share one key of an ordered map.
    std::map<MPoint3, int> ends;
    // The second write finds the key of the first and replaces its value. This suits points that
    // either nearly coincide or lie clearly apart, because closeness does not carry over along a
    // chain of near points.
    ends[a] = 1;
    ends[nearA] = 2;
    EXPECT_EQ(ends.size(), 1u);
}

TEST(Box3, EmptyBoxGrowsToExactlyWhatIsAdded) {
    Box3 box;
    box.expand(1, 2, 3);
    ExpectPoint(box.m_min, 1, 2, 3);
    ExpectPoint(box.m_max, 1, 2, 3);

    Box3 empty;
    // An empty box has its minimum above its maximum, so taking it in moves neither corner of
    // another box.
    empty.expand(Box3());
    ExpectPoint(empty.m_min, 2147483647, 2147483647, 2147483647);
    ExpectPoint(empty.m_max, -2147483647, -2147483647, -2147483647);

    box.expand(Box3(MPoint3(-1, 5, 0), MPoint3(0, 6, 1)));
    ExpectPoint(box.m_min, -1, 2, 0);
    ExpectPoint(box.m_max, 1, 6, 3);
    box.reset();
    ExpectPoint(box.m_min, 2147483647, 2147483647, 2147483647);
}

TEST(Box3, ScaleLengthAndCentre) {
    Box3 box(MPoint3(0, 0, 0), MPoint3(2, 4, 6));
    // With a single number expand scales: each side moves out by that share of the extent. In x
    // the extent is 2, so 0..2 becomes -1..3 and the centre stays at 1.
    box.expand(0.5);
    ExpectPoint(box.m_min, -1, -2, -3);
    ExpectPoint(box.m_max, 3, 6, 9);
    ExpectPoint(box.GetCenter(), 1, 2, 3);
    EXPECT_DOUBLE_EQ(Box3(MPoint3(0, 0, 0), MPoint3(1, 2, 2)).getBoxLength(), 3);

    double min = 0, max = 0;
    box.GetBoxValue(min, max, 1);
    EXPECT_EQ(min, -2);
    EXPECT_EQ(max, 6);
    box.GetBoxValue(min, max, 7);  // any other axis is z
    EXPECT_EQ(min, -3);
    EXPECT_EQ(max, 9);
}

TEST(Box3, LongestAxisGivesZOnTies) {
    struct Case {
        MPoint3 extent;
        int axis;
    };
    // x or y wins only when it is strictly longer than both others; everything else falls to z.
    // That is why {2, 2, 1} gives 2 although z is the shortest side.
    const Case cases[] = {{{2, 2, 1}, 2}, {{3, 2, 1}, 0}, {{1, 3, 2}, 1}, {{1, 1, 1}, 2}, {{1, 1, 3}, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Box3(MPoint3(0, 0, 0), c.extent).GetLongAixs(), c.axis)
            << c.extent.x << " " << c.extent.y << " " << c.extent.z;
    }
    EXPECT_EQ(Box3().GetLongAixs(), 2);
}

TEST(Box3, InsideTestToleratesOnly1e13) {
    const Box3 box(MPoint3(0, 0, 0), MPoint3(1, 1, 1));
    struct Case {
        MPoint3 point;
        bool inside;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0.5}, true},  {{1, 1, 1}, true},          {{0, 0, 0}, true},
        {{1 + 1e-14, 0.5, 0.5}, true}, {{1 + 1e-12, 0.5, 0.5}, false},
        {{0.5, -1e-14, 0.5}, true},    {{0.5, -1e-12, 0.5}, false},
        {{0.5, 0.5, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.IsInBox(c.point), c.inside) << c.point.x << " " << c.point.y << " " << c.point.z;
    }
}

TEST(CLine, EndsAndElements) {
    CLine line;
    EXPECT_TRUE(line.IsShowLine());
    EXPECT_EQ(line.GetLineType(), 0);
    EXPECT_EQ(line.GetOrder(), 0);
    EXPECT_EQ(line.GetCell(0), -1);  // not added yet

    line.AddCell(0, 4);
    // Only the slots 0 and 1 exist.
    line.AddCell(2, 7);  // ignored
    line.AddCell(1, 9);
    EXPECT_EQ(line.GetCellIds(), (std::vector<int>{4, 9}));
    EXPECT_EQ(line.GetCell(0), 4);
    EXPECT_EQ(line.GetCell(1), 9);
    EXPECT_EQ(line.GetCell(2), -1);
    EXPECT_EQ(line.GetCell(-1), -1);

    line.AppendElementID(3);
    // Element ids are appended as they come, duplicates included.
    line.AppendElementID(3);
    EXPECT_EQ(line.GetElementIDs(), (std::vector<int>{3, 3}));

    line.SetShowLine(false);
    line.SetLineType(2);
    line.SetOrder(5);
    const CLine copy = line;
    EXPECT_FALSE(copy.IsShowLine());
    EXPECT_EQ(copy.GetLineType(), 2);
    EXPECT_EQ(copy.GetOrder(), 5);
    EXPECT_EQ(copy.GetCellIds(), line.GetCellIds());
}

}  // namespace
