#pragma once
// The user's rock-bolt input file, which the solver reads again as bolt.txt:
// "K N", K kind rows "kind E radius", N bolt rows "no kind x1 y1 z1 x2 y2 z2",
// numbers separated by any white space, read as formatted input reads them.
// Text after the last bolt row plays no part here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mpoint3.h"

class CFileObject;

struct AnchorBarFileRow {
    int kind = 0;  // 1 to K: the bolt's group
    double radius = 0.0;
    MPoint3 start;
    MPoint3 end;
};

// The bolts of the text, or nothing when it breaks the grammar: a count or
// value that cannot be read, a negative count, counts beyond what the text's
// length can hold, fewer rows than announced, or a kind outside 1 to K.
std::optional<std::vector<AnchorBarFileRow>> ParseAnchorBarFile(std::string_view text);

// The file's text as a text-mode read gives it: each CR LF becomes LF.
std::string AnchorBarFileText(std::string_view bytes);

enum class AnchorBarFileRead { Missing, Malformed, Read };
// Reads the file into the data set: a file that parses replaces the stored
// bolt text (the solver's bolt.txt) and every bolt; a missing or malformed
// one changes nothing.
AnchorBarFileRead ReadAnchorBarFileInto(const std::filesystem::path& path, CFileObject& file);
