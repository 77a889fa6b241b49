/*
 * Decides for one step and iteration which result files are due, builds their text and writes them
 * to the data folder. WriteStepResults works out whether the step and the iteration are due, then
 * hands both answers to the nodal and element writers, where each output kind picks the ones it
 * obeys. One Writing object is shared by the whole call, so element state is gathered at most
 * once, and only if a due file needs it.
 */
#include "procedures/step_results.h"

#include <string>

#include "kernel/element_share.h"
#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "procedures/element_results.h"
#include "procedures/tecplot_zone.h"

namespace tirn {

namespace {

bool IsDue(int number, int interval)
{
    // The test for interval < 1 comes first and keeps a zero interval out of the modulo. Number 0
    // is due at any interval; with 5, so are 5, 10 and so on.
    return interval < 1 || number % interval == 0;
}

// stem + n + ".txt"
std::string StepName(const char* stem, int n)
{
    return std::string(stem) + std::to_string(n) + ".txt";
}

// stem + n + "-" + i + extension
std::string IterationName(const char* stem, int n, int i, const char* extension)
{
    return std::string(stem) + std::to_string(n) + "-" + std::to_string(i) + extension;
}

// The files of one call: whether this process writes, and before the first
// file that reads the elements, their state brought to the writing process
// (a step of every process where the element work is divided).
class Writing {
public:
    explicit Writing(CCAKernal& kernel) : m_kernel(kernel) {}

    bool ReadyForNodes() const { return WritesDataFolder(); }
    // Every process must reach this call under the same conditions, since gathering is a joint
    // step; the answer then tells which of them format and write. Callers therefore test what is
    // due first and ask this last, so a file that is not due costs no gathering.
    bool ReadyForElements()
    {
        if (!m_gathered)
            GatherElementStateForWriting(m_kernel);
        m_gathered = true;
        return WritesDataFolder();
    }

private:
    CCAKernal& m_kernel;
    // Lasts for one WriteStepResults call only, so the next iteration gathers its changed state
    // anew.
    bool m_gathered = false;
};

void Write(CCAKernal& kernel, const std::string& name, const std::string& text)
{
    WriteResultFile(kernel.m_dataDir / name, text);
}

void WriteTecplotFile(CCAKernal& kernel, const std::string& name, int kind)
{
    ResultFileWriter file(kernel.m_dataDir / name);
    std::string text;
    WriteTecplotZone(kernel, kind, kernel.m_problemType, text, &file);
    // Finish takes the text still in the string, so it has to follow the completed zone.
    file.Finish(text);
}

// Kinds 1, -2, -3 and -4 need both step and iteration due, kinds 2 and 3 the iteration alone. With
// an interval of 5, step 3 and iteration 0 write a file for kind 3 but none for kind 1. An
// unlisted kind writes nothing.
void WriteFieldFile(CCAKernal& kernel, Writing& writing, int fieldKind, int n, int i, bool nDue, bool iDue)
{
    const std::string name = IterationName("stress_strain", n, i, ".3dtirn");
    switch (fieldKind) {
    case 1:
        if (nDue && iDue && writing.ReadyForElements())
            WriteTecplotFile(kernel, name, kTecplotNodeStress);
        break;
    case -2:
    case -3:
    case -4:
        // The negative kinds are passed on unchanged as the zone kind.
        if (nDue && iDue && writing.ReadyForElements())
            WriteTecplotFile(kernel, name, fieldKind);
        break;
    case 2:
        if (iDue && writing.ReadyForElements()) {
            // Both files exist; the one of the other dimension stays empty.
            const std::string contourName = IterationName("stress_strain_ep", n, i, ".txt");
            if (kernel.m_dofPerNode == 2) {
                std::string contour;
                WriteTecplotZone(kernel, kTecplotContour2D, kernel.m_problemType, contour);
                Write(kernel, name, "");
                Write(kernel, contourName, contour);
            } else {
                WriteTecplotFile(kernel, name, kTecplotNodeStress);
                Write(kernel, contourName, "");
            }
        }
        break;
    case 3:
        if (iDue && writing.ReadyForElements()) {
            std::string text;
            AppendGaussPointStressRows(kernel, text);
            Write(kernel, name, text);
        }
        break;
    default:
        break;
    }
}

// Only the step is tested, so every iteration of a due step gets its own file.
void WriteShortContourIfDue(CCAKernal& kernel, Writing& writing, int n, int i, bool nDue)
{
    if (!nDue || !writing.ReadyForElements())
        return;
    std::string text;
    AppendShortElementContour(kernel, text);
    Write(kernel, IterationName("Elem_contour", n, i, ".econ"), text);
}

// No interval applies here. The name holds the step but not the iteration, so all iterations of a
// step use the same file name.
void WriteEqstn(CCAKernal& kernel, Writing& writing, int n, EqstnForm form)
{
    if (!writing.ReadyForElements())
        return;
    std::string text;
    AppendEquivalentStrainRows(kernel, form, text);
    Write(kernel, StepName("eqstn", n), text);
}

// Kind -1 follows the iteration, kind 1 and the short contour follow the step, and the remaining
// files are written at every call.
void WriteElementFile(CCAKernal& kernel, Writing& writing, int elementKind, int n, int i, bool nDue, bool iDue)
{
    switch (elementKind) {
    case -1:
        if (iDue && writing.ReadyForElements()) {
            const SplitContourFiles files = MakeSplitElementContour(kernel);
            Write(kernel, IterationName("Elem_contour", n, i, ".econ"), files.main);
            for (std::size_t j = 0; j < files.frames.size(); ++j) {
                // Frames add their index to the main file's name: step 3, iteration 0, second
                // frame gives Elem_contour3-0-1.econ.
                const std::string frame = "Elem_contour" + std::to_string(n) + "-" + std::to_string(i) + "-" +
                                          std::to_string(j) + ".econ";
                Write(kernel, frame, files.frames[j]);
            }
        }
        break;
    case 1:
        if (nDue && writing.ReadyForElements()) {
            ResultFileWriter file(kernel.m_dataDir / IterationName("Elem_contour", n, i, ".econ"));
            std::string text;
            AppendElementContour(kernel, text, &file);
            file.Finish(text);
        }
        break;
    case 2:
        if (writing.ReadyForElements()) {
            std::string text;
            AppendGaussPointStressBlocks(kernel, text);
            Write(kernel, StepName("Ele_Stress", n), text);
        }
        break;
    case 3:
        if (writing.ReadyForElements()) {
            std::string text;
            AppendFailureDegreeRows(kernel, text);
            Write(kernel, IterationName("Ele_FAI", n, i, ".txt"), text);
        }
        break;
    case 4:
        WriteEqstn(kernel, writing, n, EqstnForm::WithEndMarker);
        // The state gathered for the strain rows is reused here; the contour may still be skipped
        // when the step is not due.
        WriteShortContourIfDue(kernel, writing, n, i, nDue);
        break;
    case 5:
        WriteShortContourIfDue(kernel, writing, n, i, nDue);
        break;
    case 10:
        WriteEqstn(kernel, writing, n, EqstnForm::NonZeroSum);
        break;
    default:
        break;
    }
}

}  // namespace

void WriteStepResults(CCAKernal& kernel, int dispKind, int fieldKind, int elementKind, int interval, int n, int i)
{
    // Only output state changes here, so a process that writes nothing
    // formats no file; it takes part in bringing the element state only.
    Writing writing(kernel);
    const bool nDue = IsDue(n, interval);
    const bool iDue = IsDue(i, interval);
    // Either number being due is enough: with an interval of 5, step 3 writes at iterations 0, 5
    // and 10, step 5 at every iteration. The name holds only the step. This file asks for nodes
    // only, so it triggers no gathering.
    if (dispKind == 1 && (nDue || iDue) && writing.ReadyForNodes())
        WriteTecplotFile(kernel, StepName("Disp_React", n), kTecplotDisplacement);
    WriteFieldFile(kernel, writing, fieldKind, n, i, nDue, iDue);
    WriteElementFile(kernel, writing, elementKind, n, i, nDue, iDue);
}

}  // namespace tirn
