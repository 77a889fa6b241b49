#pragma once
// The rock bolts a user defines for the solver: straight bolts between two
// points, with a group (the bolt's kind) and a radius. A data set's
// collection names them, keeps their groups and draws them under the data
// set's segment in "AnchorInput"; a bolt finds the elements its line crosses.
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/mpoint3.h"
#include "platform/scene/types.h"

class CFileObject;
class CAnchorTable;

// The name of the n-th bolt (from 1), the same for a bolt read from the
// user's bolt file and for the same bolt in a result.
std::string BoltName(int position);

// The elements one bolt crosses: the element and where the bolt meets it.
struct AnchorBarData {
    int m_nElementID = 0;
    std::vector<MPoint3> m_vecPoints;
};

class CAnchorBar {
public:
    CAnchorBar(const MPoint3& start, const MPoint3& end, int group);
    CAnchorBar(const CAnchorBar& other);
    CAnchorBar& operator=(const CAnchorBar& other);
    ~CAnchorBar();

    MPoint3 GetStartPoint() const { return m_startPoint; }
    MPoint3 GetEndPoint() const { return m_endPoint; }
    int GetGroupNumber() const { return m_nGroupNumber; }
    double GetRadius() const { return m_dRadius; }
    void SetRadius(double radius) { m_dRadius = radius; }
    std::string GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    int IsShow() const { return m_nShow; }
    plat::scene::Key GetKey() const { return m_lKey; }
    void SetKey(plat::scene::Key key);

    const std::list<int>& GetElementList() const { return m_listElement; }
    std::vector<MPoint3>& GetIntersectPoints() { return m_vecIntersectPoints; }
    // The records stay the bolt's.
    std::list<AnchorBarData*> GetAnChorBardataList() const;

    // Once per bolt, against the current data set of the active document:
    // the crossed elements in table order, the crossing points (a point two
    // elements share counted once) and one record per crossed element with
    // the points where the bolt meets it. 0, computing nothing, without a
    // current data set.
    int ComputeIntersectPoints();
    // The same against the given data set.
    int ComputeIntersectPoints(const CFileObject& file);

    // Shows or hides the bolt's segment; the caller redraws the view.
    void Show(int show);
    // Red markers at the crossing points, in a new subsegment of the bolt's.
    void ShowIntersectPoints();

    int IsHasData(const AnchorBarData* record) const;
    static int IsSamePointOnList(std::vector<MPoint3> points, MPoint3 point);

private:
    std::string m_strName;
    double m_dRadius = 0.0;
    int m_nShow = 1;
    plat::scene::Key m_lKey = plat::scene::kNoKey;
    plat::scene::Key m_lPointsKey = plat::scene::kNoKey;
    MPoint3 m_startPoint;
    MPoint3 m_endPoint;
    int m_nGroupNumber = 0;
    int m_bComputed = 0;
    std::vector<MPoint3> m_vecIntersectPoints;
    std::list<int> m_listElement;
    std::list<std::unique_ptr<AnchorBarData>> m_listAnchorBarData;
};

class CAnchorBarCollect {
public:
    using Colour = unsigned int;  // 0x00BBGGRR

    CAnchorBarCollect();
    CAnchorBarCollect(const CAnchorBarCollect& other);
    CAnchorBarCollect& operator=(const CAnchorBarCollect& other);
    ~CAnchorBarCollect();

    const std::vector<CAnchorBar*>& GetAnchorBars() const { return m_vecAnchorBars; }
    const std::vector<int>& getGroupNumbers() const { return m_vecGroupNumbers; }
    plat::scene::Key GetKey() const { return m_lKey; }
    // Forgets the drawing's keys, the bolts' too, once the data set's segment is gone.
    void ResetKey();
    int IsShow() const { return m_bShow; }
    double GetRadiusRatio() const { return m_dRadiusRatio; }
    void SetRadiusRatio(double ratio) { m_dRadiusRatio = ratio; }

    // Takes the bolt and names it after the count held; null is ignored.
    void Append(CAnchorBar* bolt);
    // Destroys a held bolt; anything else is ignored.
    void Delete(CAnchorBar* bolt);
    // Destroys every bolt and forgets the groups.
    void Clear();
    // With no bolt held, takes the bolts of a result (ends, group, radius) so
    // that a result's bolts can be shown, filtered and drawn as read ones.
    void AdoptResultBolts(const CAnchorTable& table);
    std::string OnitialAnchorBarName() const;
    // The group's colour: entry (group - 1) mod 6, the remainder taken non-negative.
    Colour GetGroupColour(int group) const;

    // Draws every bolt into "AnchorInput" under the current data set's segment.
    void Build();
    // The same under the given data set's segment.
    void Build(const CFileObject& file);
    void Show(bool show);

private:
    void InitColors();
    void CopyBolts(const CAnchorBarCollect& other);

    std::vector<CAnchorBar*> m_vecAnchorBars;
    std::vector<int> m_vecGroupNumbers;
    plat::scene::Key m_lKey = plat::scene::kNoKey;
    std::array<Colour, 6> m_colors{};
    int m_bShow = 1;
    double m_dRadiusRatio = 10.0;
};
