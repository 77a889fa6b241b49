/*
 * Reads elements and nodes and links each node to the elements that use it. ReadMeshCounts sizes
 * the record arrays, ReadMeshRows fills them and remembers the line of each row, and
 * BuildNodeElementLists uses those lines to report mesh errors found after reading. The three must
 * run in this order, after ReadMaterials has set the material count and the nodes per element.
 */
#include <algorithm>

#include "kernel/fatal_error.h"
#include "kernel/kernel.h"
#include "kernel/model_input.h"
#include "kernel/model_input_steps.h"
#include "platform/system/numbers.h"

namespace tirn {

namespace {

constexpr int kMaxElementCount = 10000000;

int ShapeNodeCount(const std::array<int, kMaxElementNodes>& n, int dofPerNode)
{
    if (dofPerNode == 2)
        return n[2] == n[3] ? 3 : 4;
    // Later tests override earlier ones. With ids 1 2 3 3 5 5 5 5 the first test gives 5 and the
    // second turns it into 4; 1 2 3 3 4 5 6 6 gives 7 by the last.
    int count = 8;
    if (n[2] == n[3] && n[4] == n[5] && n[6] == n[7])
        count = 5;
    if (n[4] == n[5] && n[5] == n[6] && n[6] == n[7])
        count = 4;
    if (n[2] == n[3] && n[6] == n[7] && n[4] != n[5])
        count = 7;
    return count;
}

}  // namespace

// Lists are only appended to, so they must be empty on entry, and the node ids must already be
// valid indexes into `nodes`.
int ClassifyElementShapes(std::vector<Node>& nodes, std::vector<CElement>& elements, int dofPerNode)
{
    const int nodesPerElement = dofPerNode == 2 ? 4 : 8;
    for (int e = 0; e < static_cast<int>(elements.size()); ++e) {
        CElement& element = elements[e];
        const auto& ids = element.m_nodeIds;
        element.m_nodeCount = ShapeNodeCount(ids, dofPerNode);
        for (int k = 0; k < nodesPerElement; ++k) {
            if (std::find(ids.begin(), ids.begin() + k, ids[k]) != ids.begin() + k)
                continue;  // a repeated node of a degenerate shape is entered once
            auto& list = nodes[ids[k]].m_elementIds;
            if (static_cast<int>(list.size()) == kMaxElementsPerNode)
                return e;
            list.push_back(e);
        }
    }
    return -1;
}

void ReadMeshCounts(CCAKernal& k, InputFile& elements, InputFile& nodes)
{
    k.m_elementCount = elements.ReadInt("the element count");
    // Tested before CheckCount and before the arrays are sized, so that an oversized model gets
    // this message.
    if (k.m_elementCount > kMaxElementCount) {
        throw FatalError(plat::sys::Format("元胞单元数超过%d，请联系开发者解决！\n\n\n按任意键退出......", kMaxElementCount),
                         FatalError::Pause::Key);
    }
    elements.CheckCount("the element count", k.m_elementCount, 2 + k.m_nodesPerElement);
    k.m_nodeCount = nodes.ReadCount("the node count", 4);
    k.m_nodes.resize(k.m_nodeCount);
    k.m_elements.resize(k.m_elementCount);
}

MeshRowLines ReadMeshRows(CCAKernal& k, InputFile& elements, InputFile& nodes)
{
    MeshRowLines lines;
    lines.elements.reserve(k.m_elementCount);
    for (CElement& element : k.m_elements) {
        elements.ReadInt("an element id");
        lines.elements.push_back(elements.Line());
        // Ids count from 1 in the file and from 0 in memory; the range check lets later code use
        // them as indexes without testing them again.
        element.m_materialIndex = elements.ReadIntInRange("a material id", 1, k.m_materialCount) - 1;
        for (int i = 0; i < k.m_nodesPerElement; ++i)
            element.m_nodeIds[i] = elements.ReadIntInRange("a node id", 1, k.m_nodeCount) - 1;
        // Provisional: ClassifyElementShapes replaces it with the count derived from repeated ids.
        element.m_nodeCount = k.m_nodesPerElement;
    }
    lines.nodes.reserve(k.m_nodeCount);
    for (Node& node : k.m_nodes) {
        nodes.ReadInt("a node id");
        lines.nodes.push_back(nodes.Line());
        for (double& coordinate : node.m_coord)
            coordinate = nodes.ReadReal("a node coordinate");
    }
    return lines;
}

void BuildNodeElementLists(CCAKernal& k, const MeshRowLines& lines)
{
    const int overflow = ClassifyElementShapes(k.m_nodes, k.m_elements, k.m_dofPerNode);
    if (overflow >= 0) {
        FailInFile(k.m_elementsPath, lines.elements[overflow],
                   plat::sys::Format("a node of element %d would belong to more than %d elements", overflow + 1,
                                     kMaxElementsPerNode));
    }
    for (int n = 0; n < k.m_nodeCount; ++n) {
        if (k.m_nodes[n].m_elementIds.empty()) {
            FailInFile(k.m_nodesPath, lines.nodes[n],
                       plat::sys::Format("node %d belongs to no element; every node must belong to one", n + 1));
        }
    }
}

}  // namespace tirn
