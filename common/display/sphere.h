#pragma once
// The sphere probe of one data set: a shaded sphere on each node whose value
// of the document's sphere variable lies in the display range, on the node
// sets the settings choose (the slice, the surface left by blanking, the
// whole model). Each sphere includes one shared unit sphere, scaled and
// moved, so no node gets its own tessellation.
#include <map>
#include <string>
#include <utility>

#include "foundation/geometry_hpoint.h"
#include "platform/scene/types.h"

class CCell;
class CCellTable;
class CElement;
class CFileObject;
class CSphereObject;

class CSphere {
public:
    // The node sets a record may come from; one node id may appear in each.
    enum NodeSet { kSliceNodes = 0, kBlankNodes = 1, kModelNodes = 2 };

    explicit CSphere(int fileId) : m_fileId(fileId) {}

    // 1 when the "Sphere" segment exists or was made; 0 without the data set.
    int BuildSegment();
    // Kept only when the set has no record for the id yet.
    void AppendShpereParam(NodeSet set, int id, const HPoint& centre, const double& radius, const HPoint& colour);
    int IsExitCell(NodeSet set, int id) const;
    void Show(bool show);
    int IsShow() const { return m_shown ? 1 : 0; }
    // Rebuilds the spheres of the data set from the document's settings.
    void DrawShpere(CFileObject* file);
    // Empties the "Sphere" segment, keeping it.
    void removeShpere();
    // The data set's segment tree was deleted with every segment below it.
    void ForgetSegment() { m_key = plat::scene::kNoKey; }
    plat::scene::Key GetKey() const { return m_key; }

protected:
    void OnitialSphere_OnQM(CFileObject* file, const std::string& name, double min, double max);
    void OnitialShpere_OnBlank(CFileObject* file, const std::string& name, double min, double max);
    void OnitialSphere(CFileObject* file, const CElement* element, const std::string& name, double min, double max);

private:
    struct Record {
        HPoint centre;
        double radius;
        HPoint colour;
    };
    // What one placement pass reads once: the settings, the value's place
    // in the nodes and the variable's full range.
    struct Pass {
        const CSphereObject& settings;
        int position;
        float lo = 0;
        float hi = 0;
        bool known = false;
        double min;
        double max;
    };
    Pass MakePass(CFileObject* file, const CSphereObject& settings, int position, const std::string& name,
                  double min, double max) const;
    void PlaceOnElement(const CElement& element, const CCellTable& cells, const Pass& pass);
    // The per-node test: a record when the value is in range and gives a radius.
    void Probe(NodeSet set, const CCell& node, const Pass& pass);

    plat::scene::Key m_key = plat::scene::kNoKey;
    int m_fileId;
    std::map<std::pair<int, int>, Record> m_records;
    bool m_shown = false;
};
