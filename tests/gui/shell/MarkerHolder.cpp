// A second process for the single-instance tests: takes the marker named on its command line, prints
// "acquired", "held-elsewhere" or "unavailable", and keeps what it took until its input closes or it
// is killed.

#include "core/system/InstanceMarker.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s NAME\n", argv[0]);
        return 2;
    }
    using Outcome = pianta::InstanceMarker::Outcome;
    Outcome outcome = Outcome::Unavailable;
    const auto marker = pianta::InstanceMarker::acquire(argv[1], outcome);
    std::cout << (outcome == Outcome::Acquired        ? "acquired"
                  : outcome == Outcome::HeldElsewhere ? "held-elsewhere"
                                                      : "unavailable")
              << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
