#pragma once
// Default contour levels of a value range and the short text of a level.
// Levels are spaced 1, 2 or 5 times a power of ten apart; the text keeps the
// significant digits of a value and drops the floating-point noise of its
// 13-decimal rendering (0.30000000000000004 is written 0.3).
#include <string>
#include <vector>

class CAdjustContourData {
public:
    // The text shown on the colour bar and stored as a level: "0" for
    // |x| <= 1e-13, exponent form from one million up and below about 1e-4,
    // fixed-point otherwise ("12.5", "100", "0.000123", "2.1e+06").
    static std::string AdjustDoubleData(double x);

    // base raised to the whole power n by repeated multiplication.
    static double ComputeCFData(double base, int n);

    // Appends the default levels of the range, largest first: at most 101
    // values, the first at or below max, none below min. A range narrower
    // than 1e-13 gives max alone.
    static void GetDefualtContourData(double max, double min, std::vector<double>& out, int count);
};
