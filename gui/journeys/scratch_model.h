#pragma once
// The model a user builds from nothing in the model-from-scratch journey,
// in the numbers he types. The reference the journey compares the
// program's results with is built from the same numbers.
#include <charconv>
#include <string>

namespace journey {

struct ScratchMaterial {
    double modulus, poisson, cohesion;  // Pa, 1, Pa
};

struct ScratchModel {
    double side;                      // the square 0..side by 0..side
    double edge;                      // the meshing's element edge
    double centreX, centreY, radius;  // the reinforced circle
    ScratchMaterial materials[2];     // material 1 around the circle, 2 inside it
    // On the top edge, Pa, compression negative as the program takes loads
    // and stresses; reached in `steps` equal load steps.
    double pressure;
    int steps;
};

inline constexpr ScratchModel kScratchModel{10, 0.5, 5, 5, 2, {{5e9, 0.3, 2e7}, {2e10, 0.25, 3e6}}, -1e6, 5};

// The number as a user types it: the shortest text that reads back as it.
inline std::string Typed(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace journey
