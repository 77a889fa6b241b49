/*
 * Generates the solver's input files for a cube from the cell count n alone. Nodes, elements,
 * supports and forces refer to each other through one numbering, the `id` lambda, so a change
 * there moves all four together. Each of these lists opens with a count computed from n, which
 * must match the lines its loops write. n must be at least 1.
 */
#include "cube_workspace.h"

#include <fstream>
#include <string>

namespace bench {

namespace {

std::ofstream OpenInput(const std::filesystem::path& folder, const char* name)
{
    std::ofstream out(folder / "input" / name, std::ios::binary);
    // Seventeen significant digits let a double survive the trip through text unchanged.
    out.precision(17);
    return out;
}

}  // namespace

long WriteCubeWorkspace(const std::filesystem::path& folder, int n)
{
    std::filesystem::create_directories(folder / "input");
    const int s = n + 1;
    const double h = 1.0 / n;
    // Numbers start at 1 and x runs fastest, then y, then z. With n = 2, s is 3 and id(1, 2, 1) =
    // (3 + 2) * 3 + 1 + 1 = 17.
    auto id = [s](int x, int y, int z) { return (z * s + y) * s + x + 1; };

    // Tolerance 0.1, at most 50 iterations, one step, no pressure ramp,
    // displacements, stresses and element values written every iteration.
    OpenInput(folder, "loadparameter.txt")
        << "0 0 0.1 0 0.1 50 1 0 0 1000 1.5 0 0 0 0 0 0 0 0 0.001 0.002 -1 0 0 0 1 -4 1 1 100 0 0 0 0 0 0\r\n";
    OpenInput(folder, "Materials.txt")
        << "1\r\n1 1 30000 0.2 0 0 1e+06 0 30 1e+06 1e+06 1e+06 30 0 4 0 0 3 2 -1 0.001 0.002\r\n";
    OpenInput(folder, "THM_Material.txt") << "1 1 2.5 2.5 2.5 2.5 2.5 900 1e-5\r\n";
    OpenInput(folder, "bolt.txt") << "0 0\r\n";
    OpenInput(folder, "SFELI.lis") << "0\r\n";  // no surface loads

    auto nodes = OpenInput(folder, "Nodes.txt");
    nodes << s * s * s << "\r\n";
    for (int z = 0; z < s; ++z)
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                nodes << id(x, y, z) << ' ' << x * h << ' ' << y * h << ' ' << z * h << "\r\n";

    auto elements = OpenInput(folder, "elements.txt");
    elements << n * n * n << "\r\n";
    int e = 0;
    for (int z = 0; z < n; ++z) {
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                elements << ++e << " 1";
                // Four corners go round the lower face, then the same four one layer up. For n = 2
                // the first brick is 1 2 5 4 10 11 14 13.
                for (int layer = 0; layer < 2; ++layer)
                    elements << ' ' << id(x, y, z + layer) << ' ' << id(x + 1, y, z + layer) << ' '
                             << id(x + 1, y + 1, z + layer) << ' ' << id(x, y + 1, z + layer);
                elements << "\r\n";
            }
        }
    }

    auto supports = OpenInput(folder, "DN.txt");
    supports << 3 * s * s << "\r\n";
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            for (const char* label : {"UX", "UY", "UZ"})
                supports << id(x, y, 0) << ' ' << label << " 0\r\n";

    // 1 MPa over the top face: each node carries the area of its quarter squares.
    auto forces = OpenInput(folder, "FN.txt");
    forces << s * s << "\r\n";
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            // A corner node touches 1 square, an edge node 2 and an inner node 4. For n = 2 the
            // forces are 4 of -0.0625, 4 of -0.125 and one of -0.25, which add up to -1.
            const int squares = (x == 0 || x == n ? 1 : 2) * (y == 0 || y == n ? 1 : 2);
            forces << id(x, y, n) << " FZ " << -0.25 * squares * h * h << "\r\n";
        }
    }
    // Three per node, with the held bottom nodes included.
    return 3L * s * s * s;
}

}  // namespace bench
