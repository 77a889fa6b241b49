#pragma once
// Time histories of the monitored nodes of the dynamic modes, one line per
// written time step in each of DispOnNode.txt, Velocity.txt, Acce.txt and
// Stress.txt (opened by SetUpDynamicIo). A line holds one group per monitored
// entry, in ascending node order: the time, then the node's displacement,
// velocity, acceleration or first U + 3 nodal output values, every number
// right-aligned in 15 characters.
namespace tirn {

class CCAKernal;

// After dynamic step d (0-based): m_time = (d + 1) * m_dynamicTimeStep, and a
// line goes to each file when d + 1 is a multiple of m_historyInterval (at
// least 1, as SetUpDynamicIo requires). An index listed twice gives two
// groups; an index that is no node is skipped; an empty list writes empty lines.
void WriteDynamicHistories(CCAKernal& kernel, int step);

}  // namespace tirn
