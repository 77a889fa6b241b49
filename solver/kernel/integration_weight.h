#pragma once
// The weight of one Gauss point in every element integral of the mechanics:
// stiffness, mass, internal forces and equivalent nodal loads all carry the
// same weight, so that loads and internal forces balance for any thickness.
namespace tirn {

class CCAKernal;
class CElement;

// det J (the two-point rule's weights are 1), times, in two dimensions, the
// plane thickness (entry 2 of the element's values; 0 means none) and, for
// problem type 3 (axisymmetric), 2 pi r with r the radius of the Gauss point.
double GaussPointWeight(const CCAKernal& kernel, const CElement& element, int problemType, double detJ,
                        double radius);

}  // namespace tirn
