// Inserting and recolouring a shell of a million quadrilaterals, each as a
// ratio to copying the same arrays; and net attribute look-up at two depths.
// Each insertion and its baseline start from a trimmed heap with their
// storage released, so that both pay for fresh pages.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/scene/kit.h"
#include "platform/scene/net.h"
#include "target_report.h"

namespace {

using namespace plat::scene;

// Compares scene operations with the cheapest work that moves the same data. The arrays for a
// shell are built once, then copied, inserted and recoloured under the same timing helper.
// Attribute look-up is timed apart, on chains of segments of two depths. The steps share one
// database and depend on their order: recolouring needs the shell left by the last insertion, and
// building a chain wipes the scene.
constexpr int kSide = 1000;  // quads per side
constexpr int kRounds = 5;

// The trim must follow prepare: storage has to be freed before the heap can give its pages back,
// and only then does the timed part pay for new ones. Both steps are outside the measured time.
double BestMilliseconds(const std::function<void()>& prepare, const std::function<void()>& timed) {
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        prepare();
        malloc_trim(0);
        const auto start = std::chrono::steady_clock::now();
        timed();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

void Report(const char* what, double measured, const char* baselineName, double baseline) {
    std::printf("%-34s %8.2f ms   %-22s %8.2f ms   ratio %5.2f\n", what, measured, baselineName, baseline,
                measured / baseline);
}

// The segment at the bottom of a chain `depth` segments deep, with a colour at the top.
Key Chain(int depth) {
    // Removes whatever the scene still holds, such as the shell or an earlier chain.
    Flush_Contents("/", "everything");
    Open_Segment("/chain");
    Set_Color("faces=red");
    // Starts at 1 because "/chain" is already the first level: depth 10 opens nine more, and the
    // new bottom segment is created inside the tenth.
    for (int i = 1; i < depth; ++i) Open_Segment("");
    // Has no colour of its own, so a look-up from here must climb all the way to "/chain".
    const Key bottom = Create_Segment("");
    // One close for each open: "/chain" and the depth - 1 unnamed segments. Create_Segment leaves
    // nothing to close.
    for (int i = 0; i < depth; ++i) Close_Segment();
    return bottom;
}

double LookupMicroseconds(const Database& database, Key key) {
    // The key must belong to this database, since the result of Find is used unchecked.
    const Item& item = *database.Tree().Find(key);
    constexpr int kLookups = 20000;
    std::size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    // A new resolver for each look-up, so each one starts again from the item. Counting the hits
    // gives the results a use and lets the next check notice a miss.
    for (int i = 0; i < kLookups; ++i) found += NetResolver::ForItem(item).Colour("faces").diffuse.has_value();
    const auto end = std::chrono::steady_clock::now();
    if (found != kLookups) std::printf("look-up failed\n");
    // An average over 20,000 look-ups, unlike the best-of-rounds times elsewhere.
    return std::chrono::duration<double, std::micro>(end - start).count() / kLookups;
}

}  // namespace

int main() {
    const int columns = kSide + 1;
    std::vector<Point> points;
    // The cast comes first so that the product is computed in the wider type.
    points.reserve(static_cast<std::size_t>(columns) * columns);
    for (int y = 0; y < columns; ++y) {
        for (int x = 0; x < columns; ++x) points.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
    }
    std::vector<int> faces;
    faces.reserve(5u * kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int corner = y * columns + x;
            // Each face is its corner count followed by zero-based point indices going round the
            // quad. The first is 4, 0, 1, 1002, 1001, five integers in all, which is why 5 per
            // face are reserved.
            faces.insert(faces.end(), {4, corner, corner + 1, corner + columns + 1, corner + columns});
        }
    }
    const int faceCount = kSide * kSide;
    std::vector<Rgb> colours(faceCount), recolours(faceCount);
    for (int f = 0; f < faceCount; ++f) {
        const float t = static_cast<float>(f) / faceCount;
        colours[f] = {t, 0, 1 - t};
        // Differs from the first colour on every face, so the first recolouring round changes them
        // all.
        recolours[f] = {1 - t, t, 0};
    }
    std::printf("shell of %d quads, %zu points\n", faceCount, points.size());

    Database database;
    UseDatabase use(database);
    Key shell = kNoKey;
    std::vector<Point> pointCopy;
    std::vector<int> faceCopy;
    std::vector<Rgb> colourCopy;

    const double copyAll = BestMilliseconds(
        [&] {  // release the storage, as the inserted shell's is released
            // Assigning an empty vector gives up the storage; clear() would keep the capacity, and
            // the copy would then reuse pages it already has.
            pointCopy = std::vector<Point>();
            faceCopy = std::vector<int>();
            colourCopy = std::vector<Rgb>();
        },
        [&] {
            pointCopy = points;
            faceCopy = faces;
            colourCopy = colours;
        });
    const double insert = BestMilliseconds([&] { Flush_Contents("/", "everything"); },
                                           [&] {
                                               Open_Segment("/mesh");
                                               // The key is replaced in each round, because the
                                               // flush before it removed the previous shell.
                                               shell = Insert_Shell(static_cast<int>(points.size()), points.data(),
                                                                    static_cast<int>(faces.size()), faces.data());
                                               MSet_Face_Colors_By_Value(shell, "faces", 0, faceCount, colours.data());
                                               Close_Segment();
                                           });
    Report("insert shell with face colours", insert, "copying the arrays", copyAll);

    // Recolouring writes into the shell's colours in place; so does this copy.
    const double copyColours = BestMilliseconds([] {}, [&] { colourCopy = recolours; });
    // Nothing to prepare, as the shell from the last insertion round is overwritten again and
    // again. This has to run before Chain empties the scene.
    const double recolour = BestMilliseconds(
        [] {}, [&] { MSet_Face_Colors_By_Value(shell, "faces", 0, faceCount, recolours.data()); });
    Report("recolour every face", recolour, "copying the colours", copyColours);

    const double shallow = LookupMicroseconds(database, Chain(10));
    const double deep = LookupMicroseconds(database, Chain(100));
    // If the cost grows in step with the depth, the ratio is near 10. It is printed for
    // information and not held to a target.
    std::printf("%-34s %8.3f us   %-22s %8.3f us   ratio %5.2f (depth ratio 10)\n", "net colour at depth 100", deep,
                "at depth 10", shallow, deep / shallow);

    bench::ReportTarget("insert shell with face colours / copying", insert / copyAll, 3);
    bench::ReportTarget("recolour every face / copying", recolour / copyColours, 3);
    return 0;
}
