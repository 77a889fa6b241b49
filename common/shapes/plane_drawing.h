#pragma once
// The structural-element planes of a data set drawn in its "JGTElement"
// segment: a green see-through polygon per plane of three or more outline
// points, a magenta line at z = 0 per plane of two. Every drawing starts
// visible, whatever a plane's shown flag says.
class CFileObject;

inline constexpr const char* kPlaneSegment = "JGTElement";

void DrawJGElementPlanes(CFileObject& file);
