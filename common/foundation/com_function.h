#pragma once
// Static helpers called from every subsystem: conversions between texts and
// numbers, shortening of number texts, fixed-width columns of the solver's
// input files, splitting and trimming of lines read from files, and the
// tolerance comparison of doubles. Numbers are converted in the "C" locale
// whatever the process locale is.
#include <memory>
#include <string>
#include <vector>

class CComFunction {
public:
    // atoi / atof of the leading number of the text; 0 when there is none.
    static int atoi_Tool(std::string text);
    static float atof_Tool(std::string text);
    // atof truncated toward zero ("2.9" gives 2, "1e3" gives 1000); values
    // beyond the range of long saturate, a non-number gives 0.
    static long atol_Tool(std::string text);
    static double atod_Tool(std::string text);

    // "%f", six decimals, not shortened.
    static std::string ToString(double value);
    // "%e" shortened by AdjustEFloatData: 1500 gives "1.5e3".
    static std::string ToEFormatString(double value);

    // Fixed-point text without trailing zeros and point: "10.500" -> "10.5",
    // "2.000" -> "2"; a text without "." is left alone.
    static void AdjustStrvalue(std::string& text);
    // As AdjustStrvalue for "%.18f" texts, but never shortens below one
    // character; a text without "." is left alone ("100" stays "100").
    static void DeleteZero(std::string& text);
    // Removes leading zeros: "005" -> "5", "000" -> "".
    static void DeleteBeforeZero(std::string& text);
    // Shortens a "%e" text: "1.500000e+003" -> "1.5e3",
    // "-2.500000e-05" -> "-2.5e-5", "1.000000e+00" -> "1".
    static void AdjustEFloatData(std::string& text);

    // The text right-aligned by blanks in a field of the given length; a
    // longer text is returned whole, never cut.
    static std::string AdjustStringToTargetLength(std::string text, int length);
    // Width of the label column for n labels: 13 up to 4, then 3n + 1.
    static int GetLenghtByIndex(int n);
    // Copies the first longest text into `longest` and returns its length;
    // -1 (and `longest` untouched) for an empty list.
    static int FindMaxIndexOnList(const std::vector<std::string>& texts, std::string& longest);

    // Appends the pieces of the blank-trimmed text cut at the one-character
    // separator (a blank or a tab); runs of blanks give no empty pieces, and
    // the last piece is appended even when empty.
    static void SplitString(std::string text, const std::string& separator,
                            std::vector<std::string>& pieces);
    // Replaces `pieces` by the white-space-trimmed text cut at every
    // occurrence of the (possibly multi-character) separator, empty pieces
    // included. An empty text leaves `pieces` as it was.
    static void SplitStringToArray(std::string separator, std::string text,
                                   std::vector<std::string>& pieces);

    static void TrimRight(std::string& text);      // trailing blanks
    static void TrimLeft_New(std::string& text);   // leading blanks and tabs
    static void TrimRight_New(std::string& text);  // trailing blanks and tabs
    static void DeleteNULL(std::string& text);     // leading blanks

    // The characters as a writable, zero-terminated array owned by the caller.
    static std::unique_ptr<char[]> String2AnChar(std::string text);

    // |a - b| < 1e-13.
    static bool isEqual(double a, double b);
    // Sorts the ids in place and joins them as "%d-": {5, 2, 9} -> "2-5-9-".
    static std::string GetNameFromOrderData(std::vector<int>& ids);
};
