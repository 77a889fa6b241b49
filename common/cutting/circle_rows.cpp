/*
 * Turns a case row into triangles in the pass. RowFitsList has to hold first, because
 * MakeCircleRow indexes the list by the row's positions without checks of its own. Node ids are
 * gathered under the row's tokens, and the pieces then look up their three ids there.
 */
#include "cutting/circle_rows.h"

#include <map>

#include "cutting/circle_walk.h"
#include "cutting/cut_pass.h"
#include "cutting/element_corners.h"
#include "cutting/outline_geometry.h"

bool RowFitsList(const CircleRow& row, const CirclePointList& list, int cornerCount) {
    int corners = 0;
    for (int corner : list.corner) corners += corner >= 0 ? 1 : 0;
    if (corners != cornerCount) return false;
    for (int position : row.crossings) {
        if (position < 0 || position >= static_cast<int>(list.points.size())) return false;
        // Example: a quad with corner 0 inside, corner 3 on the circle and edge 1-2 touched gives
        // C0, X, C1, X, C2, C3. Its length and inside set find the row with crossings 1 and 5, but
        // position 5 is a corner, so the row is refused.
        if (list.corner[static_cast<std::size_t>(position)] != -1) return false;
    }
    return true;
}

void MakeCircleRow(const CircleRow& row, const CirclePointList& list, const ElementCorners& corners,
                   const CElement& element, OutlineCutPass& pass, const MPoint3* outlineCorner) {
    int nodeCounter = FirstNodeCounter(corners, pass);
    std::map<int, int> idOf;
    for (std::size_t k = 0; k < corners.ids.size(); ++k) idOf[static_cast<int>(k)] = corners.ids[k];
    for (int position : row.crossings) {
        const int id = FindOrCreateNodeAt(nodeCounter, pass, list.points[static_cast<std::size_t>(position)]);
        idOf[kX + position] = id;
        // The corner before the position starts the edge the point lies on.
        int start = position;
        while (list.corner[static_cast<std::size_t>(start)] < 0) --start;
        // Position 0 holds a corner, so the search back always ends. In the list C0, X1, C1, C2,
        // C3, X5, position 5 steps back to corner 3, and (3 + 1) % 4 closes the edge at corner 0.
        const int first = list.corner[static_cast<std::size_t>(start)];
        pass.RegisterEdgeNode(corners.ids[static_cast<std::size_t>(first)],
                              corners.ids[static_cast<std::size_t>((first + 1) % corners.Count())], id);
    }
    if (outlineCorner) idOf[kOutlineCorner] = FindOrCreateNodeAt(nodeCounter, pass, *outlineCorner);
    std::vector<CElement*> made;
    // A piece that was left out still takes its null place in made, so the indexes in row.inside
    // keep pointing at the right pieces.
    for (const auto& piece : row.pieces) made.push_back(pass.AppendPiece(element, idOf[piece[0]], idOf[piece[1]], idOf[piece[2]]));
    for (int inside : row.inside) pass.MarkInside(made[static_cast<std::size_t>(inside)]);
}
