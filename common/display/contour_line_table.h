#pragma once
// The contour (same-value) lines of the current variable over one data set:
// every level cuts the shown faces of the elements, each cut face gives one
// short segment, and every fifth segment of a level carries the level's
// text. The lines live in the segment "contourline" below the data set's
// segment; nothing is kept between two calls.
#include <string>
#include <vector>

#include "foundation/mpoint3.h"
#include "platform/scene/types.h"

class CCellTable;
class CFileObject;

class ContourLine {
public:
    ContourLine(const MPoint3& start, const MPoint3& end) : m_start(start), m_end(end) {}
    const MPoint3& GetStart() const { return m_start; }
    const MPoint3& GetEnd() const { return m_end; }
    MPoint3 GetMidPoint() const;

private:
    MPoint3 m_start;
    MPoint3 m_end;
};

class ContourLineTable {
public:
    explicit ContourLineTable(CFileObject* owner) : m_owner(owner) {}

    // Empties the line segment and, when show is true, draws the lines of
    // the document's current variable.
    void ShowContourLine(bool show);
    plat::scene::Key GetLineKey() const { return m_lineKey; }
    // The data set's segment tree was deleted with every segment below it.
    void ForgetSegment();

    // The segment where the level crosses one face, when its sides give
    // exactly two distinct points. `position` is the variable's place in the
    // node values.
    static bool BuildLine(const CCellTable& cells, const std::vector<int>& faceNodes, int position, double level,
                          std::vector<ContourLine>& out);
    // Appends p unless an equal point (within 1e-8) is there already.
    static void AppendPoint(const MPoint3& p, std::vector<MPoint3>& points);

private:
    plat::scene::Key m_lineKey = plat::scene::kNoKey;
    plat::scene::Key m_textKey = plat::scene::kNoKey;
    CFileObject* m_owner;
};
