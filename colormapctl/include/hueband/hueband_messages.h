#pragma once
// The two notifications that the colour-map editor control sends to its
// parent window (synchronously, wParam and lParam 0).

namespace hueband {

// A press hit a spline point, which is now the current map's selection.
inline constexpr unsigned kMsgSplinePointSelected = 1025;  // WM_USER + 1
// A drag of a spline point ended after moving it, or the colours were reset;
// the spans have changed when the parent receives it.
inline constexpr unsigned kMsgSplinePointsChanged = 1026;  // WM_USER + 2

}  // namespace hueband
