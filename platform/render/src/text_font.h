#pragma once
// The net text font of the scene read as a painter font: the face name with
// the kit's "-BOLD", "-ITALIC", "-UNDERLINE", "-STRIKEOUT" suffixes and the
// "bold", "italic", "underline", "strikethrough" options.
#include <string_view>

#include "platform/imaging/font.h"
#include "platform/scene/net.h"

namespace plat::render::detail {

// Every style flag of the font, from its name and the net options.
img::Font FontStyleOf(const scene::NetResolver& net);
// Style flags from a face name alone ("Arial-GDI-VECTOR-BOLD").
img::Font FontStyleOfName(std::string_view name);

}  // namespace plat::render::detail
