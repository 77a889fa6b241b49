// Test helper: writes each argument after the first, followed by a NUL byte,
// to the file named by the first argument.
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::ofstream out(argv[1], std::ios::binary);
    for (int i = 2; i < argc; ++i) out << argv[i] << '\0';
    return out.good() ? 0 : 1;
}
