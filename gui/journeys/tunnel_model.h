#pragma once
// The tunnel an engineer builds in the tunnel-day journey, in the numbers he
// types. The reference the journey compares the program's files and results
// with is built from the same numbers.
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "scratch_model.h"

namespace journey::tunnel {

// The square 0..40 m, the element edge, the tunnel's centre and radius.
inline constexpr double kSide = 40, kEdge = 0.5, kCentre = 20, kRadius = 3;
// The rock outside (a sandstone) and the ground inside the circle, Pa, 1, degree.
struct Rock {
    double modulus, poisson, cohesion, friction, tension;
};
inline constexpr Rock kSandstone{1e10, 0.25, 8e6, 35, 3e6}, kCore{1e10, 0.25, 8e6, 35, 3e6};
// The rock's heterogeneity: the Weibull distribution's homogeneity index.
inline constexpr double kHomogeneity = 3;
// The tunnel's material goes in two stages, the top half and the bottom
// half: bands along y (the coordinate 2) from its crown down by its radius.
inline constexpr int kStages = 2, kExcavatedMaterial = 2, kBandAxis = 2;
inline constexpr double kBandStart = kCentre + kRadius, kBandStep = -kRadius;
// The in-situ stresses, Pa, compression negative.
inline constexpr double kStressX = -1e7, kStressY = -1.5e7;
// Eight radial bolts of 4 m from the tunnel's wall, steel (Pa, m), in the
// group installed with the second stage.
inline constexpr int kBolts = 8, kBoltGroup = 1;
inline constexpr double kBoltLength = 4, kSteelModulus = 2e11, kBoltRadius = 0.0125;

// The bolts as the engineer writes them down in the bolt file: a line of
// groups and bolts, each group's steel, each bolt's two ends.
inline std::string RadialBoltFile() {
    std::ostringstream file;
    file << "1 " << kBolts << "\n" << kBoltGroup << " " << Typed(kSteelModulus) << " " << Typed(kBoltRadius) << "\n";
    for (int i = 0; i < kBolts; ++i) {
        const double angle = 2 * std::numbers::pi * i / kBolts, c = std::cos(angle), s = std::sin(angle);
        file << i + 1 << " " << kBoltGroup << " " << kCentre + kRadius * c << " " << kCentre + kRadius * s << " 0 "
             << kCentre + (kRadius + kBoltLength) * c << " " << kCentre + (kRadius + kBoltLength) * s << " 0\n";
    }
    return file.str();
}

}  // namespace journey::tunnel
