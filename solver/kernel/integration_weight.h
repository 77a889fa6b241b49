#pragma once
// The weight of one Gauss point in every element integral of the mechanics:
// stiffness, mass, internal forces and equivalent nodal loads all carry the
// same weight, so that loads and internal forces balance for any thickness.
namespace tirn {

class CCAKernal;
class CElement;

// The product of the rule's weights per direction at every point: 2 per
// direction for Gauss order 1 (4 in two dimensions, 8 in three), 1 for the
// two-point rule.
double GaussRuleWeight(const CCAKernal& kernel);

// det J times the rule's weight, times, in two dimensions, the plane
// thickness (entry 2 of the element's values; 0 means none) and, for problem
// type 3 (axisymmetric), 2 pi r with r the radius of the Gauss point.
double GaussPointWeight(const CCAKernal& kernel, const CElement& element, int problemType, double detJ,
                        double radius);

}  // namespace tirn
