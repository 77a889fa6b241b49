// One exported video step at 2000 x 1414 and 20 frames a second against a
// baseline measured in the same run: B, one rendering of the view at that
// size plus encoding its 21 identical frames alone. Model: a 200 x 200
// plate of quadrilaterals with a smooth node variable. Target: ratio <= 1.3.
// Also printed: the encoder's frames per second.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench_view_stack.h"
#include "best_time.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "output/frame_capture.h"
#include "platform/scene/view/display.h"
#include "platform/video/avi_writer.h"
#include "target_report.h"

namespace {

// Measures how much an exported video step costs beyond its unavoidable work. A plate is opened
// and fitted in the view, then rendered and encoded separately to give the baseline, and finally
// exported through the capture class at the same size and frame rate. The picture from the render
// timing supplies the frames for the encode timing, so the order of these steps matters. Both
// videos go to the temporary folder and are deleted after a complete run.
constexpr int kRounds = 3;
constexpr int kWidth = 2000;
constexpr int kHeight = 1414;
constexpr int kFrameRate = 20;

// Builds n x n unit squares; for n = 200 that is 40,401 nodes and 40,000 elements.
CFileObject* OpenPlate(CTqDocument& document, int n) {
    CFileObject* file = document.AppendFileObjToList(document.BuildFile("plate"));
    file->SetModeType(TIRN_MODE_2D);
    CCellTable& cells = *file->GetCellTable();
    CElementTable& elements = *file->GetElementTable();
    CContourData* t = file->GetContourDatas()->CreateContourData("T");
    // Ids start at 1 and run along i first; with n = 200, node (0, 1) is 202.
    const auto node = [&](int i, int j) { return 1 + i + (n + 1) * j; };
    cells.SetCellSize((n + 1) * (n + 1));
    elements.SetElementSize(n * n);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            cells.BuildCell(node(i, j), i, j, 0);
            // Dividing by 20.0 and 30.0 keeps the fractions, so the value varies smoothly from
            // node to node and stays between -2 and 2.
            const double value = std::sin(i / 20.0) + std::cos(j / 30.0);
            cells.GetCellById(node(i, j))->AddCellData(value);
            // The variable's range is built up along with the values, so it is complete before the
            // file is opened.
            t->UpdateMinMaxValue(value);
        }
    int id = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            auto element = std::make_unique<CElement>(file);
            element->SetElementID(++id);
            element->SetMaterialId(1);
            for (int corner : {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)})
                element->AppendCellID(corner);
            // Kept because the unique pointer is empty after the move below. It relies on the
            // table keeping the same object alive.
            CElement* stored = element.get();
            elements.AddElement(std::move(element));
            stored->BuildTopo();
        }
    elements.SignElementFace();
    document.OpenFileCompleted(file);
    // Must match the name under which the data was created above.
    document.GetTirnContour().SetCurrentConName("T");
    return file;
}

}  // namespace

int main() {
    bench::ViewStack stack;
    CTqDocument& document = stack.document;
    HTqBaseView& view = stack.view;
    OpenPlate(document, 200);
    stack.modelView->OnViewZoomwindow();

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path exported = folder / "output_bench_export.avi";
    const std::filesystem::path encoded = folder / "output_bench_encode.avi";

    // B: the rendering alone, then the encoding of its frames alone.
    plat::img::Image picture;
    const double render = bench::BestSeconds(kRounds, [&] { picture = plat::scene::RenderView(view, kWidth, kHeight); });
    std::optional<CFrameBitmap> bitmap = CFrameBitmap::Create(kWidth, kHeight);
    // Every frame encoded below is this one rendered picture, which keeps rendering out of the
    // encode time.
    bitmap->FillFromRgba(picture.rgba.data());
    plat::video::AviWriter writer;
    // The file is opened first, and the stream is started only if that worked; when either fails,
    // there is no baseline and the run ends with 1.
    if (!writer.Open(encoded, FramePeriodFor(kFrameRate)) || !writer.StartStream(plat::video::kH264, kWidth, kHeight)) {
        std::printf("output_bench: the H.264 encoder is not available\n");
        return 1;
    }
    const double encode = bench::BestSeconds(kRounds, [&] {
        // The bound is inclusive: 20 frames a second gives 21 frames. Every round appends to the
        // same stream.
        for (int f = 0; f <= kFrameRate; ++f) writer.AddFrame(bitmap->bits.data(), bitmap->stride);
    });
    // Closing is not timed, and neither is the capture's Finish below, so both sides leave out the
    // cost of completing the file.
    writer.Close();

    double step = 0;
    {
        // The inner block destroys the capture before its file is removed.
        CAviCapture capture;
        std::string message;
        if (!capture.Begin(exported, kWidth, kHeight, kFrameRate, message)) {
            std::printf("output_bench: %s\n", message.c_str());
            return 1;
        }
        step = bench::BestSeconds(kRounds, [&] { capture.CaptureStepFrames(kFrameRate); });
        capture.Finish();
    }
    std::filesystem::remove(exported);
    std::filesystem::remove(encoded);

    // The sum of two separately taken best times.
    const double baseline = render + encode;
    std::printf("baseline B (render %.3f s + encode %d frames %.3f s): %.3f s\n", render, kFrameRate + 1, encode,
                baseline);
    std::printf("encoder: %.1f frames/s at %d x %d\n", (kFrameRate + 1) / encode, kWidth, kHeight);
    std::printf("exported step: %.2f (%.3f s)\n", step / baseline, step);
    bench::ReportTarget("exported step", step / baseline, 1.3);
    return 0;
}
