/*
 * Reads test pages from a directory that the PIANTA_FIXTURES environment variable can replace at
 * run time, with a built-in default.
 */
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pianta::test {

std::string FixtureDir() {
    const char* dir = std::getenv("PIANTA_FIXTURES");
    return dir ? dir : PIANTA_DEFAULT_FIXTURES;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string ReadFixture(std::string_view name) {
    const std::string path = FixtureDir() + "/" + std::string(name);
    std::ifstream in(path, std::ios::binary);
    // Not fatal: the test is marked as failed but goes on with an empty string.
    EXPECT_TRUE(in.good()) << "fixture missing: " << path;
    return ReadFileBytes(path);
}

} // namespace pianta::test
