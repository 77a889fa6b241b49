#include "procedures/step_results.h"

#include <string>

#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "procedures/element_results.h"
#include "procedures/tecplot_zone.h"

namespace tirn {

namespace {

bool IsDue(int number, int interval)
{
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

void Write(CCAKernal& kernel, const std::string& name, const std::string& text)
{
    WriteResultFile(kernel.m_dataDir / name, text);
}

void WriteTecplotFile(CCAKernal& kernel, const std::string& name, int kind)
{
    ResultFileWriter file(kernel.m_dataDir / name);
    std::string text;
    WriteTecplotZone(kernel, kind, kernel.m_problemType, text, &file);
    file.Finish(text);
}

void WriteFieldFile(CCAKernal& kernel, int fieldKind, int n, int i, bool nDue, bool iDue)
{
    const std::string name = IterationName("stress_strain", n, i, ".3dtirn");
    switch (fieldKind) {
    case 1:
        if (nDue && iDue)
            WriteTecplotFile(kernel, name, kTecplotNodeStress);
        break;
    case -2:
    case -3:
    case -4:
        if (nDue && iDue)
            WriteTecplotFile(kernel, name, fieldKind);
        break;
    case 2:
        if (iDue) {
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
        if (iDue) {
            std::string text;
            AppendGaussPointStressRows(kernel, text);
            Write(kernel, name, text);
        }
        break;
    default:
        break;
    }
}

void WriteShortContourIfDue(CCAKernal& kernel, int n, int i, bool nDue)
{
    if (!nDue)
        return;
    std::string text;
    AppendShortElementContour(kernel, text);
    Write(kernel, IterationName("Elem_contour", n, i, ".econ"), text);
}

void WriteEqstn(CCAKernal& kernel, int n, EqstnForm form)
{
    std::string text;
    AppendEquivalentStrainRows(kernel, form, text);
    Write(kernel, StepName("eqstn", n), text);
}

void WriteElementFile(CCAKernal& kernel, int elementKind, int n, int i, bool nDue, bool iDue)
{
    switch (elementKind) {
    case -1:
        if (iDue) {
            const SplitContourFiles files = MakeSplitElementContour(kernel);
            Write(kernel, IterationName("Elem_contour", n, i, ".econ"), files.main);
            for (std::size_t j = 0; j < files.frames.size(); ++j) {
                const std::string frame = "Elem_contour" + std::to_string(n) + "-" + std::to_string(i) + "-" +
                                          std::to_string(j) + ".econ";
                Write(kernel, frame, files.frames[j]);
            }
        }
        break;
    case 1:
        if (nDue) {
            ResultFileWriter file(kernel.m_dataDir / IterationName("Elem_contour", n, i, ".econ"));
            std::string text;
            AppendElementContour(kernel, text, &file);
            file.Finish(text);
        }
        break;
    case 2: {
        std::string text;
        AppendGaussPointStressBlocks(kernel, text);
        Write(kernel, StepName("Ele_Stress", n), text);
        break;
    }
    case 3: {
        std::string text;
        AppendFailureDegreeRows(kernel, text);
        Write(kernel, IterationName("Ele_FAI", n, i, ".txt"), text);
        break;
    }
    case 4:
        WriteEqstn(kernel, n, EqstnForm::WithEndMarker);
        WriteShortContourIfDue(kernel, n, i, nDue);
        break;
    case 5:
        WriteShortContourIfDue(kernel, n, i, nDue);
        break;
    case 10:
        WriteEqstn(kernel, n, EqstnForm::NonZeroSum);
        break;
    default:
        break;
    }
}

}  // namespace

void WriteStepResults(CCAKernal& kernel, int dispKind, int fieldKind, int elementKind, int interval, int n, int i)
{
    // Only output state changes here, so a process that writes nothing need
    // not format the files at all.
    if (!WritesDataFolder())
        return;
    const bool nDue = IsDue(n, interval);
    const bool iDue = IsDue(i, interval);
    if (dispKind == 1 && (nDue || iDue))
        WriteTecplotFile(kernel, StepName("Disp_React", n), kTecplotDisplacement);
    WriteFieldFile(kernel, fieldKind, n, i, nDue, iDue);
    WriteElementFile(kernel, elementKind, n, i, nDue, iDue);
}

}  // namespace tirn
