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
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        file.Drain(text);
        AppendInt(text, n + 1);
        for (double coordinate : kernel.m_nodes[n].m_coord) {
            text += ' ';
            AppendExp(text, coordinate);
        }
        text += "\n";
    }
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        const CElement& element = kernel.m_elements[e];
        file.Drain(text);
        AppendInt(text, e + 1);
        text += ' ';
        AppendInt(text, element.m_materialIndex + 1);
        for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
            text += ' ';
            AppendInt(text, element.m_nodeIds[j] + 1);
        }
        text += "\n";
    }
    file.Finish(text);
}

}  // namespace tirn
