#pragma once
// The vector arrows of one data set, drawn into its "Vector" segment: one
// arrow per node (node mode) or per element centre (element mode), its
// length and colour placed on the document's shared magnitude range.
#include <vector>

#include "platform/scene/types.h"

class CCell;
class CElement;
class CFileObject;

class CKqVector {
public:
    explicit CKqVector(int fileId) : m_fileId(fileId) {}
    ~CKqVector() { Clear(); }

    // Makes the "Vector" segment in the data set's segment once; 1 when it exists.
    int BuildSegment();
    // Collects the arrows of the data set by the document's show mode and
    // draws them; marks the arrows shown and redraws the view.
    void DrawVector(CFileObject* file);
    // Empties the segment (it stays, visible for lines).
    void RemoveVector();
    void Show(bool show);
    // The data set's segment was deleted with the "Vector" segment in it.
    void ForgetSegment() { m_key = plat::scene::kNoKey; }
    plat::scene::Key GetKey() const { return m_key; }

protected:
    struct Arrow {
        plat::scene::Point position;
        plat::scene::Point direction;
        double magnitude;
    };
    // The three component positions in the data set's value vectors (-1: none).
    struct Components {
        int u;
        int v;
        int w;
    };

    void Clear() { m_arrows.clear(); }
    int DrawVectorGeom(double length, plat::scene::Point position, plat::scene::Point direction,
                       plat::scene::Point colour);
    void OnitialVectorOnCell(const Components& components, const CCell* cell, double& max, double& min);
    void OnitialVectorOnElem(const Components& components, const CElement* element, double& max, double& min);

private:
    void AddArrow(plat::scene::Point position, double u, double v, double w, double& max, double& min);

    std::vector<Arrow> m_arrows;
    plat::scene::Key m_key = plat::scene::kNoKey;
    int m_fileId;
};
