/*
 * Softens element values after a load step, using a copy taken before the first one. The linear
 * model computes its values from that copy and the current mean strain, so repeated commits do not
 * compound; the other two models switch values once their strain threshold is passed. Each process
 * handles only the elements assigned to it.
 */
#include "procedures/step_commit.h"

#include <algorithm>

#include "kernel/element_share.h"
#include "kernel/kernel.h"

namespace tirn {

namespace {

enum PostFailureModel { kBrittle = 0, kLinearSoftening = 1, kResidualAfterSecondStrain = 2 };

// How far k has gone towards the softening strain s.
double SofteningFraction(double k, double s)
{
    // The result can exceed 1: k = 0.006 with s = 0.004 gives 1.5, so the caller has to bound the
    // interpolated value.
    return s > 0.0 ? k / s : 1.0;
}

}  // namespace

// The entries are pushed in the order of m_elements, so the commit can look them up by element
// index; reordering the elements afterwards would mix up their values.
InitialElementValues TakeInitialElementValues(const CCAKernal& kernel)
{
    InitialElementValues v;
    for (const CElement& element : kernel.m_elements) {
        const auto& values = element.m_values;
        v.youngs.push_back(values[0]);
        v.residualYoungs.push_back(values[0] * kernel.m_residualRatio);
        v.residualCohesion.push_back(values[7]);
        v.cohesion.push_back(values[4]);
        v.residualTension.push_back(values[9]);
        v.tension.push_back(values[8]);
        v.residualFriction.push_back(values[10]);
        v.friction.push_back(values[6]);
    }
    return v;
}

void CommitStepSoftening(CCAKernal& kernel, InitialElementValues& initial)
{
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const int e = UpdatedElement(kernel, i);
        CElement& element = kernel.m_elements[e];
        const auto& material = kernel.m_materials[element.m_materialIndex].m_values;
        // A model number other than 0, 1 or 2 leaves the strengths alone, though the reference
        // strain is still set.
        const int model = static_cast<int>(material[17]);
        const double s1 = material[18];
        const double s2 = material[19];
        element.m_referenceStrain = s1;

        double k = 0.0;
        for (int g = 0; g < kernel.m_gaussPointCount; ++g)
            k += element.m_state->m_equivStrain[g];
        // Without Gauss points k stays 0, and no model below changes anything.
        if (kernel.m_gaussPointCount > 0)
            k /= kernel.m_gaussPointCount;

        auto& v = element.m_values;
        double& youngs = v[0];
        double& cohesion = v[4];
        double& friction = v[6];
        const double E0 = initial.youngs[e], E0r = initial.residualYoungs[e];
        const double C0 = initial.cohesion[e], Cr0 = initial.residualCohesion[e];
        const double phi0 = initial.friction[e], phir0 = initial.residualFriction[e];
        switch (model) {
        case kLinearSoftening:
            if (k > 0.0) {
                // With C0 = 10, Cr0 = 4 and s1 = 0.01, k = 0.005 gives 7; k = 0.02 would give -2,
                // and the bound holds it at 4.
                cohesion = std::max(C0 + (Cr0 - C0) * SofteningFraction(k, s1), Cr0);
                friction = std::min(phi0 + (phir0 - phi0) * SofteningFraction(k, s2), phir0);
                youngs = std::max(E0 + (E0r - E0) * SofteningFraction(k, s2), E0r);
            }
            break;
        case kResidualAfterSecondStrain:
            // The test for k > 0 matters when s2 is 0 or negative: an element without plastic
            // strain then keeps its strengths.
            if (k > 0.0 && k > s2) {
                cohesion = Cr0;
                v[7] = Cr0;
                v[5] = 0.0;
                friction = std::min(friction, phir0);
                youngs = std::max(youngs, E0r);
            }
            break;
        case kBrittle:
            if (k > 0.0) {
                initial.cohesion[e] = cohesion;
                cohesion = Cr0;
                friction = phir0;
                v[8] = initial.residualTension[e];
                youngs = E0r;
            }
            break;
        default:
            break;
        }
    }
}

}  // namespace tirn
