#pragma once
// The common base of the program's scene and property objects, and the
// segment node: an object that owns one segment and can be found again from
// any key inside that segment.
#include <string>

#include "platform/scene/types.h"

class CTqObject {
public:
    CTqObject() = default;
    virtual ~CTqObject() = default;

    CTqObject* getParent() const { return m_pParent; }
    void setParent(CTqObject* parent) { m_pParent = parent; }
    int GetMarkType2() const { return m_nType; }

protected:
    int m_nType = 7;
    CTqObject* m_pParent = nullptr;
};

class CTqNode : public CTqObject {
public:
    using Key = plat::scene::Key;
    using Point = plat::scene::Point;

    CTqNode() { m_nType = 3; }
    // Deletes the node's segment.
    ~CTqNode() override;
    CTqNode(const CTqNode&) = delete;
    CTqNode& operator=(const CTqNode&) = delete;

    Key getKey() const { return m_key; }
    Key getIncluderKey() const { return m_includeKey; }
    Key getRefIncludeKey() const { return m_refIncludeKey; }
    void setIncludeKey(Key key) { m_includeKey = key; }
    void setFullName(std::string name) { m_fullName = std::move(name); }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    void setTransparency(float transparency) { m_transparency = transparency; }

    // A new nameless segment under the open one, marked with this node and
    // including the include segment when one is set.
    virtual void buildHoopsSegment();
    virtual void buildIncludeSegment() {}

    // The node whose segment is the key's segment or holds it; null for a
    // key that is no segment, for a segment of no live node and for a node
    // mark copied elsewhere.
    static CTqNode* findNodeByKey(Key key);

protected:
    // "node pointer=<address>,type =<kind>" on the open segment.
    void recordUserOptions();
    // The shell with the normals of all points, coloured when `colour` (r,
    // g, b from 0 to 1) is given; its key.
    Key insertShell(int pointCount, const Point* points, const Point* normals, int faceListLength, const int* faceList,
                    const double* colour);
    Key insertPolyLine(int count, const Point* points);
    Key insertPoint(double x, double y, double z);
    // Deletes the node's segment.
    void clear();
    void update() {}

private:
    Key m_key = plat::scene::kNoKey;
    Key m_includeKey = plat::scene::kNoKey;
    Key m_refIncludeKey = 0;
    float m_transparency = 0;
    bool m_visible = false;
    std::string m_fullName;
};
