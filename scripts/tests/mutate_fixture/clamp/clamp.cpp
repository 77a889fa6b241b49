/*
 * Caps a value from above; there is no lower bound.
 */
#include "clamp.h"

int ClampToLimit(int value, int limit) {
    if (value > limit) return limit;
    return value;
}
