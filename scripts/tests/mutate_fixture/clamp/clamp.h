/*
 * Declares the upper cap; a value equal to the limit is kept.
 */
#pragma once

int ClampToLimit(int value, int limit);
