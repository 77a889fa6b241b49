/*
 * Checks PrincipalStresses against known principal values, listed largest first, for zero stress,
 * equal pressure, a single normal stress, pure shear and a general mix of all six components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kernel/principal_stresses.h"

namespace tirn {
namespace {

TEST(PrincipalStresses, ClosedFormInDescendingOrder)
{
    struct Case {
        std::array<double, 6> stress;
        std::array<double, 3> expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0}},
        {{-3, -3, -3, 0, 0, 0}, {-3, -3, -3}},
        {{10, 0, 0, 0, 0, 0}, {10, 0, 0}},
        {{0, 0, -5, 0, 0, 0}, {0, 0, -5}},
        {{0, 0, 0, 4, 0, 0}, {4, 0, -4}},
        {{2, 0, 0, 0, 0, 0}, {2, 0, 0}},
        {{5, 3, 1, 1, 0.5, -0.25}, {5.41457837, 2.76217379, 0.82324784}},
    };
    for (const Case& c : cases) {
        double principal[3];
        PrincipalStresses(c.stress.data(), principal);
        // The allowed error grows with the outer principal values but never drops below 2e-6, so
        // zero stress has a margin too; pure shear of 4 gives 4 + 4 = 8, hence 1.6e-5.
        const double scale = std::max(1.0, std::fabs(c.expected[0]) + std::fabs(c.expected[2]));
        // The truncated angle constants leave errors of a few 1e-7 of the stress.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(principal[i], c.expected[i], 2e-6 * scale) << c.stress[0] << " case, value " << i;
        EXPECT_GE(principal[0], principal[2]);
    }
}

}  // namespace
}  // namespace tirn
