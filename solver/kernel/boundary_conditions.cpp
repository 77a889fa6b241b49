#include "kernel/boundary_conditions.h"

#include <filesystem>
#include <functional>
#include <string>

#include "kernel/fatal_error.h"
#include "kernel/input_file.h"
#include "kernel/kernel.h"

namespace tirn {

namespace {

// Unknown 0, 1 or 2 of a label ("UX".."UZ" or "FX".."FZ" by prefix), or -1.
int LabelDirection(const std::string& label, char prefix)
{
    if (label.size() != 2 || label[0] != prefix)
        return -1;
    if (label[1] < 'X' || label[1] > 'Z')
        return -1;
    return label[1] - 'X';
}

// Reads the count and every entry of a nodal file; `apply` gets the node
// index, the unknown of the label (-1 for other labels) and the value. The
// values of DN.txt may be "nan": such an entry releases or keeps its unknown.
int ReadNodalEntries(const CCAKernal& kernel, InputFile& in, char labelPrefix, bool valuesMayBeNan,
                     const std::function<void(int node, int direction, double value)>& apply)
{
    const int count = in.ReadCount("the entry count", 3);
    for (int k = 0; k < count; ++k) {
        const int node = in.ReadIntInRange("a node id", 1, kernel.m_nodeCount) - 1;
        const int direction = LabelDirection(in.ReadWord("a label"), labelPrefix);
        const double value = valuesMayBeNan ? in.ReadAnyReal("a value") : in.ReadReal("a value");
        apply(node, direction, value);
    }
    return count;
}

InputFile OpenNodalFile(const std::filesystem::path& path, const char* failure)
{
    auto in = InputFile::TryOpen(path);
    if (!in)
        throw FatalError(std::string(failure) + " Cannot open the input file " + path.string() + "\n");
    return std::move(*in);
}

InputFile OpenNodalForces(const CCAKernal& kernel)
{
    return OpenNodalFile(kernel.m_fnPath, "error open force file!");
}

void IgnoreEntry(int, int, double) {}

}  // namespace

InputFile OpenBoundaryConditions(const CCAKernal& kernel)
{
    return OpenNodalFile(kernel.m_dnPath, "error open boundry file!");
}

void CheckBoundaryConditions(const CCAKernal& kernel)
{
    auto in = OpenBoundaryConditions(kernel);
    ReadNodalEntries(kernel, in, 'U', true, IgnoreEntry);
}

void CheckNodalForces(const CCAKernal& kernel)
{
    auto in = OpenNodalForces(kernel);
    ReadNodalEntries(kernel, in, 'F', false, IgnoreEntry);
}

void ReadBoundaryConditions(CCAKernal& kernel, int mode, double increment)
{
    auto in = OpenBoundaryConditions(kernel);
    kernel.m_boundaryCount = ReadNodalEntries(kernel, in, 'U', true, [&](int n, int d, double v) {
        if (d < 0)
            return;
        Node& node = kernel.m_nodes[n];
        if (mode == 0) {
            node.m_fixed[d] = v == 0.0 ? 1 : 0;
            node.m_prescribed[d] = 0.0;
        } else if (v == 0.0 || v < 0.0 || v > 0.0) {  // a value that is not a number changes nothing
            node.m_fixed[d] = 1;
            node.m_prescribed[d] = v == 0.0 ? 0.0 : (v < 0.0 ? -increment : increment);
        }
    });
}

void ReadNodalForces(CCAKernal& kernel)
{
    auto in = OpenNodalForces(kernel);
    for (Node& node : kernel.m_nodes) {
        node.m_load = {};
        node.m_nodalForce = {};
        node.m_displacement = {};
    }
    kernel.m_forceCount = ReadNodalEntries(kernel, in, 'F', false, [&](int n, int d, double v) {
        if (d < 0 || d >= kernel.m_dofPerNode)
            return;
        kernel.m_nodes[n].m_nodalForce[d] = v;
    });
}

}  // namespace tirn
