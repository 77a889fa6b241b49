#pragma once
// A selection colour of the display settings as the view's selection set
// takes it: the alpha is the transparency setting in percent scaled to a
// byte and held at 255, so 100 and more are fully transparent instead of
// wrapping round to opaque.
#include "frame/hoops_settings.h"
#include "platform/scene/view/selection_set.h"

plat::scene::HPixelRGBA SelectionColour(COLORREF colour);
