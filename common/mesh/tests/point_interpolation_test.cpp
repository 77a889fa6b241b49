#include <gtest/gtest.h>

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
