#pragma once
// Numbers on the axes of curve charts: the round tick values of a range, the
// text of one axis number, and the short exponent text of tick labels.
#include <string>
#include <vector>

class CCurveAxisNumbers {
public:
    // Appends round tick values from the top of the range downwards: a step
    // of one significant digit (a half digit or a doubling when the next digit
    // asks for it) near range / divisions, at most 101 values, none below
    // `lower`. A range of zero, or one too small for a step, gives the one
    // value `upper`. `out` is not emptied first.
    static void GetDefualtContourDataNew(double upper, double lower, std::vector<double>& out, int divisions);
    // x to the power n by repeated multiplication.
    static double ComputeCFData(double x, int n);
    // The text of one axis number: "12", "12.5", "3.14", "-5e-1", "1.23e-5",
    // "2e+06", "0" for magnitudes up to 1e-13.
    static std::string AdjustDoubleData(double value);
    // The shortened "%e" text whose mantissa keeps one decimal when it has an
    // exponent: 1234.5 gives "1.2e3", 2.5 stays "2.5".
    static std::string FormatValue(double value);
};
