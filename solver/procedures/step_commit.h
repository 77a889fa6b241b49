#pragma once
// Strength softening between load steps: after a step, every element whose
// Gauss points have yielded loses cohesion, friction and stiffness towards its
// residual values, by the post-failure model of its own material.
#include <vector>

namespace tirn {

class CCAKernal;

// The values every element had before the first step, between which the
// commit softens.
struct InitialElementValues {
    std::vector<double> youngs;            // entry 0
    std::vector<double> residualYoungs;    // entry 0 times the residual ratio
    std::vector<double> residualCohesion;  // entry 7
    std::vector<double> cohesion;          // entry 4; model 0 records the value it left
    std::vector<double> residualTension;   // entry 9
    std::vector<double> tension;           // entry 8
    std::vector<double> residualFriction;  // entry 10
    std::vector<double> friction;          // entry 6
};

InitialElementValues TakeInitialElementValues(const CCAKernal& kernel);

// Per element, with its material's post-failure model (entry 17) and
// softening strains s1, s2 (entries 18, 19) and the mean equivalent plastic
// strain k of its Gauss points; the element's reference strain becomes s1.
// Model 1 (linear): cohesion towards the residual over s1, friction angle and
// Young's modulus over s2. Model 2: residual cohesion and friction, no
// hardening, residual modulus once k > s2. Model 0 (brittle): residual values
// once k > 0. A softening strain that is not positive counts as reached at once.
void CommitStepSoftening(CCAKernal& kernel, InitialElementValues& initial);

}  // namespace tirn
