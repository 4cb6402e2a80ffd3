#pragma once
// Reading the fixture pages of tests/fixtures byte for byte (CR LF stays CR LF).

#include <string>
#include <string_view>

namespace pianta::test {

// The directory of the fixture pages.
std::string FixtureDir();
// The bytes of a fixture file; fails the current test when it cannot be read.
std::string ReadFixture(std::string_view name);
// The bytes of any file, or "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);

} // namespace pianta::test
