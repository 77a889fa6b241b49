#pragma once
// Named handles by which a selected 2D mark is reshaped with the mouse.
// Each point owns a marker in its own sub-segment of the mark's
// "ContralPoints" segment:
//
//   <mark segment>
//     ContralPoints        depth range (0,0), markers off
//       <point name>       one marker, user option kq_contral_point, and the
//                          control-point style while "selected" holds
//
// so the points show only while the mark carries the condition "selected".
// A point is found under the mouse within 4 sheet millimetres.
#include <list>
#include <map>
#include <string>

#include "platform/scene/types.h"

class CKqMarkObject;
namespace plat::scene {
class HBaseView;
}

class CKqContralPoint {
public:
    using Key = plat::scene::Key;

    CKqContralPoint(std::string name, double x, double y, double z, Key markerKey = plat::scene::kNoKey);

    double X() const { return m_x; }
    double Y() const { return m_y; }
    double Z() const { return m_z; }
    std::string Name() const { return m_name; }
    Key GetContralPointKey() const { return m_markerKey; }
    int IsVisible() const { return m_visible; }
    void SetVisible(int visible) { m_visible = visible; }

    // Builds the point's sub-segment in the open "ContralPoints" segment; a
    // second call replaces the marker. An empty name is refused with a message.
    void Create();
    // Both change nothing until the marker exists.
    void SetPoint(double x, double y, double z);
    void MovePoint(double dx, double dy, double dz);

    // Distance in sheet millimetres to (x, y, z); -1 for an invisible point
    // and for a 3D mark without a view.
    float IsSelected(CKqMarkObject* mark, float x, float y, float z) const;
    float IsSelected(float x, float y, float z) const;
    void SetViewScale(float scale, plat::scene::HBaseView* view) {
        m_viewScale = scale;
        m_pView = view;
    }

protected:
    // The point through the modelling matrix of the mark's segment.
    float IsSelect2DContralPoint(CKqMarkObject* mark, plat::scene::Point p, float x, float y, float z) const;
    // The point's window position, on the sheet.
    float IsSelect3DContralPoint(CKqMarkObject* mark, plat::scene::Point p, float x, float y, float z) const;

private:
    double m_x, m_y, m_z;
    std::string m_name;
    Key m_markerKey;
    int m_visible = 1;
    plat::scene::HBaseView* m_pView = nullptr;
    float m_viewScale = 0;
};

class CKqContralPoints {
public:
    using Key = plat::scene::Key;

    CKqContralPoints() = default;
    ~CKqContralPoints();
    CKqContralPoints(const CKqContralPoints&) = delete;
    CKqContralPoints& operator=(const CKqContralPoints&) = delete;

    // A duplicate name is reported, the point added all the same and the
    // name then refers to it.
    void AddPoint(const std::string& name, double x, double y, double z);
    // Takes ownership; null is ignored.
    void AddPoint(CKqContralPoint* point);
    // Builds "ContralPoints" with every point in the open (mark) segment.
    void Create();
    // The same for the point added last.
    void CreateCtrolPoint();
    // Drops the objects; the segments stay.
    void ClearAllContralPoint();
    bool HasContralPoint() const { return !m_points.empty(); }
    // Rebuilds the objects from the mark's "ContralPoints" sub-segments
    // (every rebuilt point visible); 0 for no key.
    int ParseContralPoint(Key key);
    void MoveAll(double dx, double dy, double dz);
    void SetAspectRatio(float ratio, plat::scene::HBaseView* view) {
        m_aspectRatio = ratio;
        m_pView = view;
    }

    // The name of the nearest visible point closer than 4 sheet millimetres
    // (the earlier one on a tie), or empty.
    std::string FindContralPoint(CKqMarkObject* mark, float x, float y, float z);
    std::string FindContralPoint(float x, float y, float z);
    // The exact name, else the first point whose name matches ignoring case.
    CKqContralPoint* FindContralPointByName(const std::string& name) const;
    // The old point is taken out, not deleted: the caller owns it again and
    // the list owns the replacement. Nothing when `old` is not listed.
    void ReplacePoint(CKqContralPoint* old, CKqContralPoint* replacement);
    // Takes the point out and deletes it.
    void DeleteContralPointByName(const std::string& name);

    const std::list<CKqContralPoint*>& GetlistContralPoints() const { return m_points; }

private:
    void Index(CKqContralPoint* point);
    template <class Distance>
    std::string Nearest(Distance distance);

    std::list<CKqContralPoint*> m_points;
    std::map<std::string, CKqContralPoint*> m_byName;
    plat::scene::HBaseView* m_pView = nullptr;
    float m_aspectRatio = 0;
};
