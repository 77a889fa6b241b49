#pragma once
// The surface-load ramps of the dynamic modes. A ramp drives three load
// components, each by an increment per evaluation until it passes its target;
// the increments replace the pressure patterns 111, 222, 333 (and 444) of a
// face list. The dynamic loading runs three phases: a rising ramp, a falling
// ramp that continues from where the first ended, and a second rising ramp
// from zero.
#include <array>
#include <functional>

namespace tirn {

class CCAKernal;

class SurfaceLoadRamp {
public:
    enum class Direction { Rising, Falling };

    // increments and targets: three values each, as the input gives them
    // (the ramp works with their signs reversed).
    SurfaceLoadRamp(Direction direction, const double* increments, const double* targets);

    // Component by component: one that is not done and whose continuation test
    // holds (rising: |target| > |accumulated|, falling: |accumulated| >
    // |target|) accumulates its increment; otherwise it is done and its
    // increment is 0 from now on. So the evaluation that completes a component
    // applies nothing of it. A magnitude within a billionth of an increment of
    // the target counts as reached (ten increments of 0.1 reach 1), and a
    // falling component whose accumulated value has passed zero is done: it
    // would otherwise grow again with the opposite sign.
    void Evaluate();
    bool Complete() const;

    // The pressures of the patterns 111, 222, 333 and 444: the current
    // increments of components 1, 2, 3 and 3.
    std::array<double, 4> PatternValues() const;

    // Carries on from the accumulated values of `previous`.
    void ContinueFrom(const SurfaceLoadRamp& previous) { m_accumulated = m_start = previous.m_accumulated; }

private:
    Direction m_direction;
    std::array<double, 3> m_increment{};
    std::array<double, 3> m_target{};
    std::array<double, 3> m_accumulated{};
    std::array<double, 3> m_start{};  // the accumulated values at the start
    std::array<bool, 3> m_done{};
};

// The three phases of the dynamic loading, from the kernel's m_loadIncrements
// and m_loadTargets (phase-major).
class DynamicLoadPhases {
public:
    explicit DynamicLoadPhases(const CCAKernal& kernel);

    // One time step: evaluates the first incomplete phase, and the next one
    // in the same step whenever an evaluation completes its phase; `apply`
    // receives the pattern values of every evaluation. Returns true when the
    // step's last evaluation left its phase incomplete, that is when the load
    // goes on changing. Once the last phase is complete nothing is evaluated.
    bool EvaluateStep(const std::function<void(const std::array<double, 4>&)>& apply);

private:
    std::array<SurfaceLoadRamp, 3> m_phases;
    int m_current = 0;
};

}  // namespace tirn
