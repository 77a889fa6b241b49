#pragma once
namespace tirn {

// Principal values of the stress (sx, sy, sz, txy, tyz, tzx) in descending
// order (tension positive), in closed form.
void PrincipalStresses(const double* stress, double* principal);

}  // namespace tirn
