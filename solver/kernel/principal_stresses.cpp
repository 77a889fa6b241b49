/*
 * Solves the cubic of the stress invariants for its three real roots, shifted by the mean stress
 * and written as cosines of one angle.
 */
#include "kernel/principal_stresses.h"

#include <algorithm>
#include <cmath>

namespace tirn {

void PrincipalStresses(const double* s, double* principal)
{
    const double sx = s[0], sy = s[1], sz = s[2], txy = s[3], tyz = s[4], tzx = s[5];
    const double I1 = sx + sy + sz;
    const double I2 = sx * sy + sy * sz + sz * sx - txy * txy - tyz * tyz - tzx * tzx;
    const double I3 = sx * sy * sz + 2.0 * txy * tyz * tzx - sx * tyz * tyz - sy * tzx * tzx - sz * txy * txy;
    const double a = I2 - I1 * I1 / 3.0;
    const double q = I1 * I2 / 3.0 - 2.0 * I1 * I1 * I1 / 27.0 - I3;
    const double l = -a * a * a / 27.0;
    const double mean = I1 / 3.0;
    if (l <= 0.0) {
        principal[0] = principal[1] = principal[2] = mean;
        return;
    }
    const double r0 = std::sqrt(l);
    // Rounding can push the ratio past 1 in size, where asin gives NaN.
    const double x = std::clamp(-q / (2.0 * r0), -1.0, 1.0);
    const double m = 1.5707963 - std::asin(x);
    const double r = std::pow(r0, 0.3333333333333333);
    // With m in [0, pi] the cosines descend in this order; sx = 3 alone gives r = 1, m = 0 and 3,
    // 0, 0.
    principal[0] = 2.0 * r * std::cos(m / 3.0) + mean;
    principal[1] = 2.0 * r * std::cos((m + 12.5663704) / 3.0) + mean;
    principal[2] = 2.0 * r * std::cos((m + 6.2831852) / 3.0) + mean;
}

}  // namespace tirn
