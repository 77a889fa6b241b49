#pragma once
// A generated brick result in the solver's own layout (24 columns, values
// as "%e", an integer node-number column): the large file of the open
// benchmark and of the journey that opens it.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

inline void AppendScientific(std::string& text, double value) {
    char buffer[32];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6).ptr);
}

// A side x side x side block of bricks with smooth fields, written in slices
// so that the text never stands whole in memory; false when it could not be
// written whole.
inline bool WriteBrickResult(const std::filesystem::path& path, int side) {
    const int n = side + 1;
    std::ofstream out(path, std::ios::binary);
    std::string text =
        "VARIABLES = X, Y , Z, Disp-x , Disp-y, Disp-z, Disp, Sx, Sy, Sz, Sxy, Syz, Szx, S1, S2, S3, Epstn, "
        "Epttn, NodeNum, Energy, LERR, RFD, Cohesion, E\n";
    text += "ZONE N=" + std::to_string(n * n * n) + ", E=" + std::to_string(side * side * side) +
            ", F=FEPOINT, ET=BRICK\n";
    int id = 0;
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const double x = i * 0.5, y = j * 0.5, z = -k * 0.5;
                const double dx = 1e-4 * std::sin(x / 7), dy = -2e-5 * std::cos(y / 5), dz = 3e-6 * z;
                const double values[] = {x, y, z, dx, dy, dz, std::sqrt(dx * dx + dy * dy + dz * dz),
                                         -1e6 * (1 + z / 50), -2e6 + x * 1e3, -3.5e6 + y * 10, 1.5e4 * std::sin(x),
                                         2e3 * std::cos(y), -7e2 * std::sin(z), -1e6 + x, -2e6 + y, -3e6 + z,
                                         1e-5 * x * y, 0.0};
                for (double value : values) {
                    AppendScientific(text, value);
                    text += ' ';
                }
                text += std::to_string(++id);
                for (double value : {1e3 * std::sin(x + y), 0.0, std::fmod(x + z, 1.0), 2e6, 3e10}) {
                    text += ' ';
                    AppendScientific(text, value);
                }
                text += '\n';
            }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
    }
    const auto node = [n](int i, int j, int k) { return 1 + i + n * (j + n * k); };
    for (int k = 0; k < side; ++k) {
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                for (int v : {node(i, j, k), node(i + 1, j, k), node(i + 1, j + 1, k), node(i, j + 1, k),
                              node(i, j, k + 1), node(i + 1, j, k + 1), node(i + 1, j + 1, k + 1),
                              node(i, j + 1, k + 1)}) {
                    text += std::to_string(v);
                    text += ' ';
                }
                text += '\n';
            }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
    }
    out.close();
    return static_cast<bool>(out);
}

}  // namespace testsupport
