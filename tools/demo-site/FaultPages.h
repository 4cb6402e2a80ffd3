#pragma once
// The pages behind the fault routes that take more than a line to build.

#include <string>

namespace pianta::demo {

// Size of one repeated block of the huge body; a MiB holds a whole number of blocks.
inline constexpr std::size_t kHugeBlockBytes = 64 * 1024;

// A list page of about 2 MiB (UTF-8): a few proper rows, then rows that hold every text the row
// patterns look for but on which each pattern runs into its step limit, until the page's matching
// budget runs out: both views show the proper rows and say the page is incomplete.
const std::string& RegexBombPage();

// A GBK list page (charset=gbk in its meta tag) with invalid byte sequences inside some release
// names and a lead byte cut off at the very end.
const std::string& GbkInvalidPage();

// kHugeBlockBytes of list rows padded with a comment; the huge body repeats it.
const std::string& HugeBodyBlock();

} // namespace pianta::demo
