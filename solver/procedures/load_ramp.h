#pragma once
// The surface-pressure ramp of the load-step loops: three load channels (the
// fourth is always inactive) that grow by their increment per evaluation
// until they reach their target.
#include <array>

namespace tirn {

class CCAKernal;

// A ramp's total within this share of an increment of its target counts as
// reached: ten increments of 0.1 add up to just under 1.
constexpr double kRampRoundingShare = 1e-9;

class LoadRamp {
public:
    static constexpr int kChannels = 4;

    // Targets and increments of load parameters 14 to 19, negated: the load
    // parameters count compression negative, as the in-situ stress does.
    explicit LoadRamp(const CCAKernal& kernel);

    bool Finished() const { return m_finished; }

    // Advances every channel by one evaluation: a channel whose accumulated
    // value has reached its target in magnitude (within kRampRoundingShare of
    // an increment) adds nothing from now on (the
    // evaluation that finds it reached applies no increment of it), so the
    // total may pass the target by less than one increment. The ramp
    // finishes when every channel is reached.
    void Advance();

    // The increment each channel applied in the last evaluation.
    const std::array<double, kChannels>& Increments() const { return m_increment; }

private:
    std::array<double, kChannels> m_target{};
    std::array<double, kChannels> m_increment{};
    std::array<double, kChannels> m_accumulated{};
    std::array<bool, kChannels> m_reached{};
    bool m_finished = false;
};

}  // namespace tirn
