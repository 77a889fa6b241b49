/*
 * Steps each load channel towards its target and reports what it applied; m_increment is both step
 * size and result, so zeroing it stops a channel for good.
 */
#include "procedures/load_ramp.h"

#include <cmath>

#include "kernel/kernel.h"

namespace tirn {

LoadRamp::LoadRamp(const CCAKernal& kernel)
{
    for (int k = 0; k < kChannels; ++k) {
        m_target[k] = -kernel.m_rampTargets[k];
        m_increment[k] = -kernel.m_rampIncrements[k];
    }
}

void LoadRamp::Advance()
{
    bool all = true;
    for (int k = 0; k < kChannels; ++k) {
        const double rounding = kRampRoundingShare * std::fabs(m_increment[k]);
        // Target 1 with increment 0.4 applies 0.4 three times, reaching 1.2; the fourth call stops
        // it.
        if (m_reached[k] || std::fabs(m_target[k]) - std::fabs(m_accumulated[k]) <= rounding) {
            m_reached[k] = true;
            m_increment[k] = 0.0;
        } else {
            m_accumulated[k] += m_increment[k];
        }
        all = all && m_reached[k];
    }
    m_finished = all;
}

}  // namespace tirn
