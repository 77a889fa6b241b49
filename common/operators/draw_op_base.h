#pragma once
// The frame every mouse drawing tool shares: it counts the clicks in the
// notice index (0 before the first, 1 after it, 2 after the second), shows
// a cursor marker or a rubber band on every move while a data set is
// current, and ends itself through its model view after its last click.
// The status bar says what the next click sets. A drag is two clicks: the
// press, once the mouse has left it, takes the first point and the release
// the next, the band following the mouse in between.
// Its drawing lives in the two "TempDrawLine" segments, emptied when the
// tool goes, however it ends.
#include <optional>

#include "foundation/geometry_hpoint.h"
#include "frame/my_base_op.h"
#include "operators/temp_drawing.h"

class CDrawCursorPoint;
class CFileObject;

class CDrawOpBase : public CMyBaseOp {
public:
    ~CDrawOpBase() override;

    int OnLButtonDown(plat::scene::HEventInfo& event) final;
    int OnLButtonDownAndMove(plat::scene::HEventInfo& event) final;
    int OnNoButtonDownAndMove(plat::scene::HEventInfo& event) final;
    // 3 after a handled click, 0 when nothing was done.
    int OnLButtonUp(plat::scene::HEventInfo& event) final;

    int GetClickCount() const { return m_nNoticeIndex; }

protected:
    CDrawOpBase(CTqModelView* modelView, int number, const char* firstPrompt);

    enum class ClickStep {
        Refused,  // nothing happened; the count stays
        Next,     // the count grows by one
        Last,     // the tool ends
    };
    virtual void Hover(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) = 0;
    virtual ClickStep Click(int count, CDrawCursorPoint& cursor, plat::scene::HEventInfo& event) = 0;

    CFileObject* CurrentFile() const;
    bool Is2D() const;
    // The prompt shown while the click count is `index`.
    void SetPrompt(int index, const char* text);

    enum class Marker { Tick, Ring };
    // The marker at the cursor on the drawing sheet, then a redraw.
    void DrawMarker(const plat::scene::HEventInfo& event, Marker marker, const TempDrawLook& look);
    // Opens the band segment: the 2D marker is emptied first unless kept.
    CTempDrawSegment OpenBand(const TempDrawLook& look, bool keepMarker = false);
    void FlushBand();

private:
    // Takes a click; after Last the tool is deleted.
    ClickStep TakeClick(plat::scene::HEventInfo& event);
    void ShowPrompt() const;

    // The press of the left button while it is held.
    std::optional<plat::scene::HEventInfo> m_press;
};

// The looks of the temporary drawings.
namespace draw_look {
inline constexpr const char* kMagentaLines = "lines=(r= 1.0 g=0 b=1.0)";
inline constexpr const char* kMagentaEdges = "edges=(r= 1.0 g=0 b=1.0)";
inline constexpr const char* kDepthRange = "depth range=(0,0)";
inline constexpr TempDrawLook kLineTick{"lines=on", kMagentaLines, kDepthRange, 2};
inline constexpr TempDrawLook kRectangleTick{"everything=off,lines=on,faces=off", kMagentaLines, kDepthRange, 2};
inline constexpr TempDrawLook kBoxTick{"everything=off,lines=on,faces=off", kMagentaLines, kDepthRange, 1};
inline constexpr TempDrawLook kRing{"edges=on,faces=off", kMagentaEdges, kDepthRange, 2};
inline constexpr TempDrawLook kLineBand{"lines=on", kMagentaLines, kDepthRange, 2};
inline constexpr TempDrawLook kCircleBand{"edges=on,faces=off", kMagentaEdges, kDepthRange, 2};
inline constexpr TempDrawLook kRectangleBand{"lines=on,edges=on,faces=off",
                                             "faces=(r=0 g=1.0 b=1.0),edges=(r= 1.0 g=0 b=0)", kDepthRange, 2};
inline constexpr TempDrawLook kBoxBand{"everything=off,lines=on,edges=on,faces=on",
                                       "faces=(r=0 g=1.0 b=1.0),edges=(r= 1.0 g=0 b=0)", kDepthRange, 1};
inline constexpr TempDrawLook kPlaneBand{
    "everything=on", "edges = black,faces=green,faces=(transmission=(r= 0.5 g=0.5 b=0.5))", "depth range = (0, 0)", 0};
inline constexpr TempDrawLook kCylinderBand{"everything=off,edges=on,faces=on",
                                            "edges=(r= 1.0 g=0 b=1.0),faces=(r=0 g=1.0 b=1.0)", kDepthRange, 2};
inline constexpr TempDrawLook kHorseshoeBand{"lines=on,edges=on", "lines=(r= 1.0 g=0 b=1.0),edges=(r= 1.0 g=0 b=1.0)",
                                             kDepthRange, 2};
}  // namespace draw_look
