#pragma once
// A camera as the database keeps it per segment (data only; views turn it
// into projections).
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/types.h"

namespace plat::scene {

struct Camera {
    Point position{0, 0, -5};
    Point target{0, 0, 0};
    Vector up{0, 1, 0};
    float fieldWidth = 2;
    float fieldHeight = 2;
    std::string projection = "stretched";  // "perspective", "orthographic" or "stretched"
    float nearLimit = 0;                   // 0: chosen by the renderer

    friend bool operator==(const Camera&, const Camera&) = default;
};

// The canonical projection name, or nullopt when the text names none.
std::optional<std::string> CanonicalProjection(std::string_view text);

}  // namespace plat::scene
