#pragma once
// Before the element table is rebuilt from a cut pass, the face loads of
// the data set that name old elements are moved onto what stands for them:
// the element kept whole, or the piece whose edge holds the loaded edge; an edge divided
// by new nodes becomes one load per part, each with the same value. The
// pass's new nodes must already be in the node table.
class CFileObject;
struct OutlineCutPass;

void FollowFaceLoads(CFileObject& file, const OutlineCutPass& pass);
