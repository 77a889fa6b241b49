/*
 * Formats one number and pads it to its field width; the overloads exist because the argument's
 * type must match the conversion in the format.
 */
#include "setup/solver_file_fields.h"

#include "foundation/com_function.h"
#include "platform/system/numbers.h"

std::string SolverField(const char* format, double value, int width) {
    return CComFunction::AdjustStringToTargetLength(plat::sys::FormatC(format, value), width);
}

std::string SolverField(const char* format, int value, int width) {
    return CComFunction::AdjustStringToTargetLength(plat::sys::FormatC(format, value), width);
}
