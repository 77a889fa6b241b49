/*
 * Reads a face list into records with 0-based indices and ends the run at the first malformed
 * entry. ReadFaceList loads the lines and hands them to a parser that collects one face at a time.
 * A face has no end mark: the next first row or the end of the file closes it, and only then is
 * its node count checked and the record stored.
 */
#include "kernel/face_list.h"

#include <cmath>
#include <string>
#include <string_view>

#include "kernel/input_file.h"
#include "platform/system/numbers.h"
#include "platform/system/text_file.h"

namespace tirn {

namespace {

// Lines between the flag and the first face: the title and blank lines.
constexpr int kHeaderLinesAfterFlag = 3;

// The tokens are views into the line, so the line's string must outlive them.
std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r\v\f", position);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t\r\v\f", start);
        if (end == std::string_view::npos)
            end = line.size();
        tokens.push_back(line.substr(start, end - start));
        position = end;
    }
    return tokens;
}

class FaceListParser {
public:
    FaceListParser(const std::filesystem::path& path, int dimension, int elementCount, int nodeCount)
        : m_path(path), m_dimension(dimension), m_elementCount(elementCount), m_nodeCount(nodeCount)
    {
    }

    std::vector<FaceLoadRecord> Parse(const std::vector<std::string>& lines)
    {
        std::size_t index = 0;
        // Blank lines before the flag are skipped, and the header is counted from the flag's own
        // line.
        while (index < lines.size() && Tokens(lines[index]).empty())
            ++index;
        if (index == lines.size())
            FailInFile(m_path, static_cast<int>(lines.size()), "the file ends where the load flag was expected");
        m_line = static_cast<int>(index) + 1;
        // With flag 0 the rest of the file is not looked at, however malformed it may be.
        if (Int(Tokens(lines[index])[0], "the load flag") == 0)
            return {};
        for (index += 1 + kHeaderLinesAfterFlag; index < lines.size(); ++index) {
            m_line = static_cast<int>(index) + 1;
            ParseRow(Tokens(lines[index]));
        }
        // No further first row follows the last face, so it must be closed here or it would be
        // lost.
        CloseFace();
        // This moves the faces out, so a parser serves for one Parse call.
        return std::move(m_faces);
    }

private:
    void ParseRow(const std::vector<std::string_view>& tokens)
    {
        if (tokens.empty())
            return;
        std::size_t next = 0;
        // Five values make a first row with one node, eval 5 % 3 == 2, and eight make one with two
        // nodes. Two values alone leave the same remainder but name no node, so the size test
        // sends them to the error below.
        if (tokens.size() % 3 == 2 && tokens.size() >= 5) {
            CloseFace();
            m_open = true;
            m_face = FaceLoadRecord{};
            m_face.line = m_line;
            m_face.elementIndex = Id(tokens[0], "an element id", m_elementCount);
            // The face number must be an integer, but its value is not kept.
            Int(tokens[1], "a face number");
            next = 2;
        } else if (tokens.size() % 3 != 0) {
            Fail("a row holds " + std::to_string(tokens.size()) +
                 " values; a face's first row has the element, the face number and a node with its two values, "
                 "a further row a node with its two values");
        } else if (!m_open) {
            Fail("a node row comes before the first row of its face");
        }
        for (; next < tokens.size(); next += 3) {
            // Testing before the write keeps the index within the four-entry arrays.
            if (m_corners == 4)
                Fail("the face has more than four nodes");
            m_face.nodeIndices[m_corners] = Id(tokens[next], "a node id", m_nodeCount);
            m_face.pressure[m_corners] = Real(tokens[next + 1], "a pressure");
            m_face.traction[m_corners] = Real(tokens[next + 2], "a traction");
            ++m_corners;
        }
    }

    void CloseFace()
    {
        if (!m_open)
            return;
        m_open = false;
        const int corners = m_corners;
        // The count is copied and reset here so that the next face starts at corner 0.
        m_corners = 0;
        const bool fits = m_dimension == 2 ? corners == 2 : corners == 3 || corners == 4;
        if (!fits) {
            // Reports the face's first row, since m_line may already stand on the next face.
            FailInFile(m_path, m_face.line,
                       "the face lists " + std::to_string(corners) + " nodes; expected " +
                           (m_dimension == 2 ? "2" : "3 or 4"));
        }
        // Nodes 7 8 9 9 count as a triangle with three corners. The list 7 8 9 is padded below to
        // the same four slots, so both spellings give the same node indices.
        if (corners == 4 && m_face.nodeIndices[3] == m_face.nodeIndices[2])
            m_face.cornerCount = 3;
        else
            m_face.cornerCount = corners;
        if (corners == 3) {
            m_face.nodeIndices[3] = m_face.nodeIndices[2];
            m_face.pressure[3] = m_face.pressure[2];
            m_face.traction[3] = m_face.traction[2];
        }
        m_faces.push_back(m_face);
    }

    [[noreturn]] void Fail(const std::string& problem) const { FailInFile(m_path, m_line, problem); }

    long long Int(std::string_view token, const char* what) const
    {
        const auto value = plat::sys::ParseInt(token);
        if (!value)
            Fail("expected " + std::string(what) + " (an integer), found \"" + std::string(token) + "\"");
        return *value;
    }

    // A 1-based id turned into a 0-based index.
    int Id(std::string_view token, const char* what, int count) const
    {
        const long long id = Int(token, what);
        // The range is tested on the wide integer, so the cast below cannot cut off a large id.
        if (id < 1 || id > count) {
            Fail(std::string(what) + " " + std::to_string(id) + " is out of range 1 to " + std::to_string(count));
        }
        return static_cast<int>(id - 1);
    }

    double Real(std::string_view token, const char* what) const
    {
        const auto value = plat::sys::ParseDouble(token);
        if (!value || !std::isfinite(*value))
            Fail("expected " + std::string(what) + " (a finite number), found \"" + std::string(token) + "\"");
        return *value;
    }

    // Held by reference: the path must outlive the parser.
    const std::filesystem::path& m_path;
    int m_dimension;
    int m_elementCount;
    int m_nodeCount;
    int m_line = 0;
    bool m_open = false;
    int m_corners = 0;
    FaceLoadRecord m_face;
    std::vector<FaceLoadRecord> m_faces;
};

}  // namespace

std::vector<FaceLoadRecord> ReadFaceList(const std::filesystem::path& path, int dimension, int elementCount,
                                         int nodeCount)
{
    std::error_code error;
    // The error-code overload reports a failed lookup as false instead of throwing, so a missing
    // path or a directory ends in FailToOpen.
    const auto lines = std::filesystem::is_regular_file(path, error) ? plat::sys::ReadLines(path) : std::nullopt;
    if (!lines)
        FailToOpen(path);
    return FaceListParser(path, dimension, elementCount, nodeCount).Parse(*lines);
}

}  // namespace tirn
