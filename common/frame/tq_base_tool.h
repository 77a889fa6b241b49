#pragma once
// Static helpers of the library: text conversions between UTF-8 (the text
// of memory), wide text and GBK (the text of the workspace and settings
// files), number and list texts, the parts of a path, the library's own
// folders, a recursive file search, the "handle" user option of a piece of
// geometry and the distance of two points. Paths are texts with "/"
// separators.
#include <string>
#include <vector>

#include "platform/scene/types.h"

class CTqBaseTool {
public:
    // Wide text <-> the text of memory (UTF-8). Invalid code points become
    // U+FFFD; a null pointer gives an empty text. No length limit.
    static std::string wChar2Ansi(const wchar_t* text);
    static std::wstring ansi2WChar(std::string text);
    static std::wstring ansi2WChar(const char* text);

    // UTF-8 <-> GBK (code page 936), whatever the length of the text.
    static std::string UTF8ToGBK(const char* text);
    static std::string UTF8ToGBK(std::string text);
    static std::string GBKToUTF8(std::string text);

    // As an output stream writes a float by default: six significant
    // digits, exponent form only for very large or small values (0.5 -> "0.5").
    static std::string floatToString(float value);
    static std::string intToString(int value);
    // Every item followed by a comma, the last one too: {a, b} -> "a,b,".
    static std::string vectorToString(std::vector<std::string> items);
    // Appends the pieces before each comma; the piece after the last comma
    // is dropped and an empty piece ends the split ("a,b," -> a, b;
    // "a,b" -> a; ",a," -> nothing).
    static void stringToVector(std::vector<std::string>& items, std::string text);

    // The text after the last "." (the whole text when there is none); the
    // dot may lie in a folder name.
    static std::string findFileExt(std::string path);
    // The part after the last "/" up to its own last "."; whole parts when
    // either is missing.
    static std::string findFileNameWithoutExt(std::string path);
    // The text before the last "/" (the whole text when there is none).
    static std::string findPathWithoutFileName(std::string path);
    // The text before the last "." (the whole text when there is none).
    static std::string findPathWithoutExt(std::string path);

    // Full path of the library's own file, and paths beside it.
    static std::string getExePath();
    static std::string getPluginPath();
    static std::string getCADConvertPath();

    // Appends folder + "/" + name of every entry matching "*.ext" (any case;
    // "*" when ext is empty), entering the sub-folders that match the same
    // pattern, in name order. Links to folders are not entered. Nothing is
    // appended when the folder cannot be read.
    static void findFileInPath(std::string folder, std::string ext, std::vector<std::string>& files);

    // The net "handle" user option of a piece of geometry; empty for the
    // keys -1 and 0, a segment, or an unknown key.
    static std::string findHandleByKey(plat::scene::Key key);

    // Distance computed in single precision, as the points' coordinates are.
    static double twoPointDistance(plat::scene::Point a, plat::scene::Point b);
};
