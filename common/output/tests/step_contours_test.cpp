// The element-contour file of a step as the playback reads it: removed
// elements, cohesions, node displacements, and files that cannot be taken.
#include "output/step_contours.h"

#include <gtest/gtest.h>

#include "services_sandbox.h"

namespace {

namespace fs = std::filesystem;

TEST(StepContours, RowsGiveCohesionRemovalAndNodeDisplacements) {
    const std::optional<CStepContours> step = ParseStepContours(
        "variable=E,C,s1,s3,RFD,dispx,dispy\r\n"
        "5.0e+003 4.0e+000 -6 -10 0.2 0 0\r\n"
        "null null null null null null null\r\n"
        "5.0e+003 8.0e-001 -2 -12 1.0 1e-3 -2e-3\r\n"
        "end\r\n"
        "0 0.0e+000 0.0e+000 \r\n"
        "2 1.5e-003 -2.5e-003 \r\n"
        "1 1.0e-003 -1.0e-003 7.0e-004\r\n");
    ASSERT_TRUE(step);
    ASSERT_EQ(step->strengths.size(), 3u);
    EXPECT_DOUBLE_EQ(*step->strengths[0], 4.0);
    EXPECT_FALSE(step->strengths[1]);
    EXPECT_DOUBLE_EQ(*step->strengths[2], 0.8);
    ASSERT_EQ(step->displacements.size(), 3u);
    EXPECT_DOUBLE_EQ(step->displacements[2].x, 1.5e-3);
    EXPECT_DOUBLE_EQ(step->displacements[2].y, -2.5e-3);
    EXPECT_DOUBLE_EQ(step->displacements[2].z, 0);
    EXPECT_DOUBLE_EQ(step->displacements[1].z, 7e-4) << "a 3D row";
}

TEST(StepContours, FilesThatCannotBeTakenGiveNothing) {
    const char* bad[] = {
        "",
        "1 2 3\nend\n",                                      // no heading
        "variable=E,s1\n1 2\nend\n",                         // no cohesion column
        "variable=E,C,s1\n1 2\nend\n",                       // a short row
        "variable=E,C,s1\n1 2 3\n",                          // no end
    };
    for (const char* text : bad) EXPECT_FALSE(ParseStepContours(text)) << text;
}

// The full file has rows only for the elements left, matched in order to
// the model's elements by their nodes.
TEST(StepContours, FullFileRowsAreMatchedToTheModelsElements) {
    const std::vector<std::vector<int>> model{{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}};
    const std::string heading = "variable=Youngs, Cohesion, s1, s3, RFD, epstn, epttn, dispx, dispy\r\n";
    const std::string zone = "ZONE N=9, E=2, F=FEPOINT, ET=QUADRILATERAL\r\n";
    const std::optional<CStepContours> step =
        ParseStepContours(heading + zone + "1 2 3 6 5 1e9 7.5 -1 -2 0.5 0 0 0 0\r\n1 4 5 8 7 1e9 2.5 -1 -2 0.5 0 0 0 0\r\n"
                                             "0 0 \r\n1 0 \r\n",
                          model);
    ASSERT_TRUE(step);
    ASSERT_EQ(step->strengths.size(), 4u);
    EXPECT_FALSE(step->strengths[0]) << "removed before the first row";
    EXPECT_DOUBLE_EQ(*step->strengths[1], 7.5);
    EXPECT_DOUBLE_EQ(*step->strengths[2], 2.5);
    EXPECT_FALSE(step->strengths[3]) << "removed after the last row";
    EXPECT_TRUE(step->displacements.empty()) << "its node rows are coordinates";

    // The cohesion as the heading's first and last name, before the line's
    // end; names with blanks on either side.
    for (const char* heading : {"variable=Cohesion\r\n", "variable= Youngs ,  Cohesion \r\n"}) {
        const std::string values = std::string(heading).find("Youngs") == std::string::npos ? "3.5" : "1e9 3.5";
        const std::optional<CStepContours> one =
            ParseStepContours(heading + std::string("ZONE N=9, E=1\r\n1 4 5 8 7 ") + values + "\r\n", model);
        ASSERT_TRUE(one) << heading;
        EXPECT_DOUBLE_EQ(*one->strengths[2], 3.5) << heading;
    }

    const std::string row = "1 1 2 5 4 1e9 7.5 -1 -2 0.5 0 0 0 0\n";
    const std::string bad[] = {
        heading + zone + row,                                                          // fewer rows than E
        heading + zone + row + "1 9 9 9 9 1e9 7.5 -1 -2 0.5 0 0 0 0\n",               // no such element
        heading + zone + "1 2 3 6 5 1e9 7.5 -1 -2 0.5 0 0 0 0\n" + row,                // out of the model's order
        heading + zone + row + "1 2 3 6 5 1e9 7.5\n",                                 // a short row
        heading + zone + row + "1 2 x 6 5 1e9 7.5 -1 -2 0.5 0 0 0 0\n",               // a node that is no number
        heading + "ZONE N=9, F=FEPOINT\n" + row,                                      // no element count
        heading + "ZONE N=9, E=-1\n" + row,                                           // a negative count
        "variable=Youngs, s1\n" + zone + row + row,                                   // no cohesion column
    };
    for (const std::string& text : bad) EXPECT_FALSE(ParseStepContours(text, model)) << text;
}

TEST(StepContours, TheLastIterationOfTheIncrementIsTaken) {
    services_test::Sandbox sandbox;
    // Whatever order the folder lists them in, the highest iteration wins.
    for (int i = 0; i < 25; ++i)
        if (i != 10) services_test::WriteFile(sandbox.Root() / ("Elem_contour2-" + std::to_string(i % 13) + ".econ"), "");
    for (const char* name : {"elem_contour2-13.ECON", "Elem_contour12-30.econ", "Elem_contour2-x.econ",
                             "Elem_contour1-40.econ"})
        services_test::WriteFile(sandbox.Root() / name, "");
    EXPECT_EQ(LastStepContourFile(sandbox.Root(), 2), sandbox.Root() / "elem_contour2-13.ECON");
    EXPECT_EQ(LastStepContourFile(sandbox.Root(), 1), sandbox.Root() / "Elem_contour1-40.econ");
    EXPECT_FALSE(LastStepContourFile(sandbox.Root(), 3));
}

}  // namespace
