/*
 * Turns load increments and targets into the pressure patterns of each time step. A ramp keeps the
 * accumulated load of three components, and the phases object walks through three ramps in order,
 * handing the increments of each evaluation to the caller's function. Both keep their progress
 * between calls, so one object has to last for the whole loading.
 */
#include "procedures/dynamic_load_ramp.h"

#include <cmath>

#include "kernel/kernel.h"
#include "procedures/load_ramp.h"

namespace tirn {

SurfaceLoadRamp::SurfaceLoadRamp(Direction direction, const double* increments, const double* targets)
    : m_direction(direction)
{
    for (int c = 0; c < 3; ++c) {
        m_increment[c] = -increments[c];
        m_target[c] = -targets[c];
    }
}

void SurfaceLoadRamp::Evaluate()
{
    for (int c = 0; c < 3; ++c) {
        const double target = std::fabs(m_target[c]);
        const double accumulated = std::fabs(m_accumulated[c]);
        const double rounding = kRampRoundingShare * std::fabs(m_increment[c]);
        // The test looks at the load before the increment is added, so a rising ramp can
        // overshoot: increment 0.4 and target 1 accumulate 0.4, 0.8 and 1.2 in magnitude, and the
        // fourth evaluation ends the component.
        const bool goesOn = m_direction == Direction::Rising
                                ? target - accumulated > rounding
                                : accumulated - target > rounding && m_accumulated[c] * m_start[c] > 0.0;
        if (!m_done[c] && goesOn) {
            m_accumulated[c] += m_increment[c];
        } else {
            m_done[c] = true;
            m_increment[c] = 0.0;
        }
    }
}

bool SurfaceLoadRamp::Complete() const
{
    return m_done[0] && m_done[1] && m_done[2];
}

std::array<double, 4> SurfaceLoadRamp::PatternValues() const
{
    return {m_increment[0], m_increment[1], m_increment[2], m_increment[2]};
}

DynamicLoadPhases::DynamicLoadPhases(const CCAKernal& kernel)
    : m_phases{SurfaceLoadRamp(SurfaceLoadRamp::Direction::Rising, &kernel.m_loadIncrements[0],
                               &kernel.m_loadTargets[0]),
               SurfaceLoadRamp(SurfaceLoadRamp::Direction::Falling, &kernel.m_loadIncrements[3],
                               &kernel.m_loadTargets[3]),
               SurfaceLoadRamp(SurfaceLoadRamp::Direction::Rising, &kernel.m_loadIncrements[6],
                               &kernel.m_loadTargets[6])}
{
}

bool DynamicLoadPhases::EvaluateStep(const std::function<void(const std::array<double, 4>&)>& apply)
{
    while (m_current < static_cast<int>(m_phases.size())) {
        SurfaceLoadRamp& phase = m_phases[m_current];
        phase.Evaluate();
        apply(phase.PatternValues());
        // A phase that completes has just applied three zero increments, so going on to the next
        // phase adds no load twice, and a final false means that this step applied no load.
        if (!phase.Complete())
            return true;
        ++m_current;
        // The falling phase takes the load down from where the rising one left it.
        if (m_current == 1)
            m_phases[1].ContinueFrom(m_phases[0]);
    }
    return false;
}

}  // namespace tirn
