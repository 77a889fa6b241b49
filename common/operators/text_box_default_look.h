#pragma once
// The look of the text-box default style, given to the segments in which a
// tool previews what it is about to make: edge and fill colours with their
// transparencies, the edge weight and the edge pattern.
#include <string>

#include "platform/scene/types.h"

struct MarkTextBoxDefualPropty;

struct TextBoxDefaultLook {
    std::string color;    // the colour option text
    std::string weight;   // the variable edge weight, "<points> pt"
    std::string pattern;  // the edge pattern; empty for a solid or unknown type
};

// The texts of a text-box record; numbers in the "C" locale.
TextBoxDefaultLook MakeTextBoxDefaultLook(const MarkTextBoxDefualPropty& record);

// Sets the look of the store's text-box record on the segment of `key`: 0
// for the key -1, else 1.
int SetTextBoxDefaultLook(plat::scene::Key key);
