#pragma once
// An element of a cut's new element list: a piece the cut made, owned by
// the list, or an element of the data set that the cut keeps whole, held
// but not owned. A kept element stays in its element table until the
// rebuild moves it into the new table, so a pass over a large mesh makes
// no copy of what it keeps; an abandoned pass leaves the table as it was.
#include <memory>

#include "mesh/element.h"

struct PassElementDeleter {
    bool owned = true;

    PassElementDeleter() = default;
    explicit PassElementDeleter(bool owns) : owned(owns) {}
    // A piece handed over as a plain unique_ptr is owned.
    PassElementDeleter(std::default_delete<CElement>) {}
    void operator()(CElement* element) const {
        if (owned) delete element;
    }
};

using PassElement = std::unique_ptr<CElement, PassElementDeleter>;

// The element as it stands in the data set's table. The pass only reads it;
// the rebuild takes it from the table before it changes anything in it.
inline PassElement KeptWhole(const CElement& element) {
    return PassElement(const_cast<CElement*>(&element), PassElementDeleter(false));
}

inline bool IsKeptWhole(const PassElement& element) { return element && !element.get_deleter().owned; }
