#pragma once
// Static helpers called from every subsystem: conversions between texts and
// numbers, shortening of number texts, fixed-width columns of the solver's
// input files, splitting and trimming of lines read from files, and the
// tolerance comparison of doubles. Numbers are converted in the "C" locale
// whatever the process locale is.
//
// The scene helpers: attribute setters on the segment the caller has
// opened, the active view and its one redraw road (Update, ForceUpdate), the
// colour bar of the current data set, conversions between window, sheet and
// world points, identifiers, profile values, pictures and temporary names.
// The active view is the HOOPS view of the active document's model view;
// without one these do nothing and give their neutral result.
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/types.h"

namespace plat::scene {
class HBaseView;
class HPixelRGBA;
}  // namespace plat::scene
class CColorMap;
class CKqMarkObject;
class CTqModelView;
class HTqBaseView;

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

    // ---- Attributes of the open segment ----
    // Colours take r, g, b from 0 to 1 (all three, else nothing changes);
    // transparencies t from 0 to 1.
    static void SetLineColor(const float rgb[3]);         // polylines
    static void SetVariantLineColor(const float rgb[3]);  // lines
    static void SetEdgeColor(const float rgb[3]);
    static void SetFillColor(const float rgb[3]);         // faces
    // Sets the colour of lines, not of text, as it always has.
    static void SetTextColor(const float rgb[3]);
    static void SetLineTransp(double t);
    static void SetEdgeTransp(double t);
    static void SetFillTransp(double t);
    static void SetTextTransp(double t);
    static void SetLineVisible(int visible);
    static void SetEdgeVisible(int visible);
    static void SetFaceVisible(int visible);
    static void SetTextVisible(int visible);
    static void SetXWJTextVisible(int visible);  // lines
    static void SetLineWeight(double weight);
    static void SetEdgeWeight(double weight);
    static void SetVariantEdgeWeight(double points);
    // A pattern text (nothing when empty), or a line type 1..6: its line
    // style name for lines (the styles are defined once per database), its
    // pattern text for edges.
    static void SetLinePattern(const std::string& pattern);
    static void SetLinePattern(int lineType);
    static void SetEdgePattern(const std::string& pattern);
    static void SetEdgePattern(int lineType);
    static void SetFacePattern(const std::string& pattern);
    // 0 solid, 1 "##", 2 "||", 3 "==", 4 "//", 5 "\", 6 "::", 7 "<><>", 8 "[] []".
    static void SetFacePattern(int pattern);
    // 0..6 white, green, blue, yellow, black, red, gray tint; 7 no tint.
    static void SetImageColor(int tint);
    // The face in single quotes unless it holds one after its first character.
    static void SetTextFont(const std::string& face);
    static void SetTextFontSize(double points);
    static void SetTextFontLineSpacing(double spacing);
    // Horizontal 0 "<", 1 "*", 2 ">"; vertical 0 "^", 1 "*", 2 "v".
    static void SetTextAlignMent(int horizontal, int vertical);
    // face-GDI-VECTOR with -ITALIC, -UNDERLINE, -STRIKEOUT and -BOLD (weight 700).
    static std::string GetTextFontName(const std::string& face, int underline, int strikeOut, int italic, long weight);
    // The net user option of the open segment without its enclosing quotes;
    // 0 when it is empty or one character long.
    static int Readstr(const std::string& name, std::string& value);

    // ---- The active view ----
    static plat::scene::HBaseView* GetBaseView();
    // The one redraw road: an ordinary update; ForceUpdate also redraws
    // everything of the view's display at once.
    static void Update();
    static void ForceUpdate();
    // Range, levels and name of the colour bar (made on first use) after the
    // document's show mode; the flag is not read.
    static void UpdateColorBar(bool unused);
    static int GetFileCount();

    // ---- Points ----
    // Sheet millimetres <-> window coordinates of the active view's sheet.
    static plat::scene::Point NoCamaraPtToWindowPt(plat::scene::Point sheetPoint);
    static plat::scene::Point WindowPtToNoCamaraPt(plat::scene::Point windowPoint);
    // The world point under a window point: on what is hit (hits > 0), else
    // on the camera's target plane; hits -1 without a model view.
    static plat::scene::Point TranslateWindowsPointToPartsPoint(CTqModelView* modelView, plat::scene::Point windowPoint,
                                                              int& hits);
    static void GetCamaraPositionAndTarget(plat::scene::HBaseView* view, plat::scene::Point& position,
                                           plat::scene::Point& target);
    static void GetCamaraVector(plat::scene::HBaseView* view, plat::scene::Point& direction);
    // The point carried along the viewing ray onto the plane (planePoint,
    // normal): towards the camera position, or along the view direction.
    static int TanslatePoint_PerspectiveView(plat::scene::Point point, plat::scene::Point planePoint,
                                             plat::scene::Point normal, HTqBaseView* view, plat::scene::Point& out);
    static int TanslatePoint_IsometryView(plat::scene::Point point, plat::scene::Point planePoint,
                                          plat::scene::Point normal, HTqBaseView* view, plat::scene::Point& out);
    // Answers 0 and leaves `out` alone.
    static int TranslateWorldPointToPlane(plat::scene::Point point, plat::scene::Point planePoint,
                                          plat::scene::Point normal, plat::scene::Point& out);
    static float ComPuteTwoPointDistance(plat::scene::Point a, plat::scene::Point b);
    // The axis-parallel rectangle around four points, z 0, counter-clockwise
    // from the lower left.
    static void RegularBox(const plat::scene::Point in[4], plat::scene::Point out[4]);

    // ---- Identifiers, profile values, pictures, files ----
    static inline int m_nFileIndex = 0;
    // "XXXXXXXX-XXXX-xxxx-XXXX-XXXXXXXXXXXX" (third group lower case); empty on failure.
    static std::string CreateGuid();
    // Values of the profile section "SystemValue".
    static bool SaveValueToRegistry(const std::string& name, const std::string& value);
    static std::string GetValueFromRegistry(const std::string& name);
    // A png, jpeg, jpg or bmp file read through the view's input handler:
    // its format text (ending ",down-sample=on,local=on"), size and pixels.
    // False, with nothing given out, for any other file or without a view.
    static bool ReadImage(const std::filesystem::path& file, std::string& format, int& width, int& height,
                          std::vector<plat::scene::HPixelRGBA>& pixels);
    // ---- Marks ----
    // Hands a new, saved mark to the active document, attaches its GUID to
    // the current data set and lists it in the object pane. 0 when the mark
    // has no GUID or the document refuses it (the caller keeps it then).
    static int AppendMarkUp(CKqMarkObject* mark);
    // "<base><n>", n one more than the marks of that type id in the active
    // document; `name` stays as it was without a document.
    static void GetNewNodeName(const std::string& base, int type, std::string& name);
    // Shows every mark picked in the active view unselected and empties the
    // pick list; nothing without an active model view.
    static void DeSignalSelectedAll();
    // The active document's colour legend when `key` is its mark segment;
    // null without a current data set, a colour bar or a map.
    static CColorMap* IsColorMap(long long key);

    // Creates every missing folder of the path; 1 when it exists afterwards.
    static int CreateMultiDirectory(const std::filesystem::path& path);
    // A new name "3D_<counter in hex>.TMP" and the suffix in this process's
    // own temp folder; no file is created.
    static std::filesystem::path GetTempFileNameA(const std::string& suffix);
    // Appends every file below the folder whose extension (with its dot)
    // equals the given one, letter case ignored; links are not followed.
    static void getFolderFile(const std::filesystem::path& folder, const std::string& extension,
                              std::list<std::filesystem::path>& files);
};
