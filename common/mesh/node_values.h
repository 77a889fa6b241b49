#pragma once
// Node values looked up by variable name in the active document's current
// data set, the way marks, lines and faces ask for them.
#include <string>
#include <vector>

class CContourData;

// The variable of that name (without regard to case) in the current data
// set's variable list; null without a current data set or such a variable.
CContourData* FindCurrentVariable(const std::string& name);

// The largest (smallest) value of the named variable over the listed nodes
// of the current data set, as a float. A node without the variable counts
// as 0.0 and an id without a node is skipped; 0 without a current data set
// or node table. The name is resolved once for the whole list.
float CurrentNodesMaxValue(const std::vector<int>& nodeIds, const std::string& name);
float CurrentNodesMinValue(const std::vector<int>& nodeIds, const std::string& name);
