/*
 * Writes the mesh to modelinfo.txt as a line of counts, then one row per node and one per element,
 * with the 0-based indices turned into 1-based numbers.
 */
#include "procedures/model_info.h"

#include <string>

#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "kernel/run_paths.h"
#include "platform/system/numbers.h"
#include "procedures/result_text.h"

namespace tirn {

void WriteMeshModelInfo(CCAKernal& kernel)
{
    ResultFileWriter file(DataFile(kernel, "modelinfo.txt"));
    std::string text = plat::sys::Format("%d %d %d %d\n", kernel.m_nodeCount, kernel.m_elementCount, 50, 100);
    // The same text buffer runs through the header and both tables, and Finish takes what is left
    // in it.
    AppendRows(&file, text, kernel.m_nodeCount, [&kernel](std::size_t n, std::string& rows) {
        AppendInt(rows, static_cast<int>(n) + 1);
        for (double coordinate : kernel.m_nodes[n].m_coord) {
            rows += ' ';
            AppendExp(rows, coordinate);
        }
        rows += "\n";
    });
    AppendRows(&file, text, kernel.m_elementCount, [&kernel](std::size_t e, std::string& rows) {
        const CElement& element = kernel.m_elements[e];
        AppendInt(rows, static_cast<int>(e) + 1);
        rows += ' ';
        // Element 0 of material 0 with nodes 0, 1 and 4 gives "1 1 1 2 5".
        AppendInt(rows, element.m_materialIndex + 1);
        for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
            rows += ' ';
            AppendInt(rows, element.m_nodeIds[j] + 1);
        }
        rows += "\n";
    });
    file.Finish(text);
}

}  // namespace tirn
