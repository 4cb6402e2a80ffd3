// A process that saves keys into one profile file, for the tests of several processes writing at once:
//   config_child FILE SECTION COUNT
// sets SECTION's keys k0 .. k<COUNT-1> to v0 .. one save each; exits 1 when a save fails.

#include "core/config/ProfileFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: config_child FILE SECTION COUNT\n");
        return 2;
    }
    const std::filesystem::path file(argv[1]);
    const std::string section = argv[2];
    const int count = std::stoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        if (!pianta::writeProfileString(file, section, "k" + n, "v" + n)) {
            std::fprintf(stderr, "save %d of %s failed\n", i, section.c_str());
            return 1;
        }
    }
    return 0;
}
