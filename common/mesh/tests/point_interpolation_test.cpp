#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/point_interpolation.h"

namespace {

std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> numbers;
    for (double value; in >> value;) numbers.push_back(value);
    return numbers;
}

// A data set with one element of the given corners and one value "v" per node.
class OneElement {
public:
    OneElement(bool threeD, const std::vector<MPoint3>& corners, const std::vector<double>& values) {
        file_.SetModeType(threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        file_.GetContourDatas()->CreateContourData("v");
        file_.GetCellTable()->SetCellSize(static_cast<int>(corners.size()));
        auto element = std::make_unique<CElement>(&file_);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const int id = static_cast<int>(i) + 1;
            file_.GetCellTable()->BuildCell(id, corners[i].x, corners[i].y, corners[i].z);
            file_.GetCellTable()->GetCellById(id)->AddCellData(values[i]);
            element->AppendCellID(id);
        }
        element->SetElementID(1);
        file_.GetElementTable()->SetElementSize(1);
        file_.GetElementTable()->AddElement(std::move(element));
    }
    const CElement& Element() const { return *file_.GetElementTable()->GetElementById(1); }
    CFileObject& File() { return file_; }

private:
    CFileObject file_{1, ""};
};

const std::vector<MPoint3> kCube = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
const std::vector<double> kAlongX = {0, 1, 1, 0, 0, 1, 1, 0};

TEST(PointInterpolation, ThreeDimensionalAlongALine) {
    OneElement cube(true, kCube, kAlongX);
    struct Case {
        MPoint3 point;
        MPoint3 direction;
        double value;
    };
    const Case cases[] = {
        {{0.25, 0.5, 0.5}, {1, 0, 0}, 0.25},
        {{0.25, 0.5, 0.5}, {0, 1, 0}, 0.25},
        {{0.25, 0.3, 0.7}, {0, 0, 1}, 0.25},
        {{1.0, 0.5, 0.5}, {1, 0, 0}, 1.0},  // on a face
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(GetPointBLValue(cube.Element(), c.point, c.direction, out));
        const std::vector<double> numbers = Numbers(out);
        ASSERT_EQ(numbers.size(), 4u) << out;
        EXPECT_NEAR(numbers[3], c.value, 1e-6) << out;
    }
    std::string out;
    EXPECT_TRUE(GetLinePointBLValue(cube.Element(), {0, 0.5, 0.5}, {1, 0, 0}, {0.75, 0.5, 0.5}, out));
    EXPECT_EQ(out, "0.7500000000000000 0.5000000000000000 0.5000000000000000 0.7500000000000000");
}

double ProbedValue(const CElement& element, const MPoint3& point, const MPoint3& direction) {
    std::string out;
    EXPECT_TRUE(GetPointBLValue(element, point, direction, out)) << "no value";
    const std::vector<double> numbers = Numbers(out);
    return numbers.size() == 4 ? numbers[3] : std::nan("");
}

TEST(PointInterpolation, ThreeDimensionalInATetrahedron) {
    // v = x + 2y + 3z at the corners: the faces and the line between two of
    // them interpolate a linear field exactly, whichever faces are crossed.
    OneElement tetrahedron(true, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2, 3});
    const MPoint3 point(0.25, 0.25, 0.125);
    struct Case {
        MPoint3 direction;
        const char* crossed;
    };
    const Case cases[] = {
        {{1, 0, 0}, "x = 0 and the slanted face"},
        {{0, 1, 0}, "y = 0 and the slanted face"},
        {{0, 0, 1}, "z = 0 and the slanted face"},
        {{1, 1, 1}, "z = 0 and the slanted face, off the axes"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ProbedValue(tetrahedron.Element(), point, c.direction), 1.125, 1e-12) << c.crossed;
    }
    // Along the edge on the z axis the line lies in two faces and meets the
    // other two at their corners, which give their own values.
    EXPECT_NEAR(ProbedValue(tetrahedron.Element(), {0, 0, 0.5}, {0, 0, 1}), 1.5, 1e-12);
}

TEST(PointInterpolation, ALineThroughAnEdgeCrossesItOnce) {
    OneElement cube(true, kCube, kAlongX);
    // Through the edges x = y = 0 and x = y = 1: two faces meet the line at
    // each end, and each pair is one crossing.
    EXPECT_NEAR(ProbedValue(cube.Element(), {0.25, 0.25, 0.5}, {1, 1, 0}), 0.25, 1e-12);
    // Through the edge x = y = 0 and the middle of the face x = 1.
    EXPECT_NEAR(ProbedValue(cube.Element(), {0.5, 0.25, 0.5}, {1, 0.5, 0}), 0.5, 1e-12);
}

TEST(PointInterpolation, CrossingsWithin1e13AreOne) {
    OneElement cube(true, kCube, kAlongX);
    // A line that starts beside the edge x = y = 0, offset by `offset` along
    // y: it crosses the faces x = 0 and y = 0 that far apart on two axes,
    // and the far faces x = 1 and y = 1 at one point. One crossing near the
    // edge gives a value; two (three in all) give none.
    struct Case {
        double offset;
        bool value;
    };
    const Case cases[] = {{0, true}, {2e-14, true}, {8e-14, true}, {2e-13, false}, {1e-12, false}};
    for (const Case& c : cases) {
        std::string out;
        const bool written =
            GetLinePointBLValue(cube.Element(), {0, c.offset, 0.5}, {1, 1, 0}, {0.5, 0.5 + c.offset, 0.5}, out);
        EXPECT_EQ(written, c.value) << "offset " << c.offset << ": " << out;
        if (written) {
            EXPECT_NEAR(Numbers(out).at(3), 0.5, 1e-12) << "offset " << c.offset;
        }
    }
}

TEST(PointInterpolation, NoValueIsSaidSo) {
    OneElement cube(true, kCube, kAlongX);
    std::string out = "kept";
    EXPECT_FALSE(GetPointBLValue(cube.Element(), {0.5, 0.5, 0.5}, {0, 0, 0}, out)) << "zero direction";
    const std::vector<MPoint3> prism(kCube.begin(), kCube.begin() + 6);
    OneElement wedge(true, prism, kAlongX);
    EXPECT_FALSE(GetPointBLValue(wedge.Element(), {0.5, 0.5, 0.5}, {1, 0, 0}, out)) << "six nodes";
    OneElement square(false, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 2});
    square.File().GetElementTable()->GetElementById(1)->AppendCellID(9);  // no node 9
    EXPECT_FALSE(GetPointBLValue(square.Element(), {0.5, 0.5, 0}, {1, 0, 0}, out));
    EXPECT_EQ(out, "kept");
}

TEST(PointInterpolation, TwoDimensionalInTheElement) {
    OneElement square(false, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 3});
    struct Case {
        MPoint3 point;
        double value;
    };
    const Case cases[] = {{{0.5, 0.5, 0}, 1.5}, {{1, 1, 0}, 2.0}, {{1, 0.25, 0}, 1.25}};
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(GetPointBLValue(square.Element(), c.point, {1, 0, 0}, out));
        EXPECT_NEAR(Numbers(out).at(3), c.value, 1e-12) << out;
    }
    OneElement triangle(false, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 2, 2});
    std::string out;
    ASSERT_TRUE(GetPointBLValue(triangle.Element(), {0.5, 0.5, 0}, {1, 0, 0}, out));
    EXPECT_NEAR(Numbers(out).at(3), 1.0, 1e-12);
}

TEST(PointInterpolation, CoordinateNamesAreNotWrittenTwice) {
    OneElement square(false, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 3});
    square.File().GetContourDatas()->CreateContourData("x");
    std::string out;
    ASSERT_TRUE(GetPointBLValue(square.Element(), {0.5, 0.5, 0}, {1, 0, 0}, out));
    EXPECT_EQ(Numbers(out).size(), 4u) << out;
}

}  // namespace
