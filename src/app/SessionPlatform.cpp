/*
 * Builds QApplication's argument list: the original argv pointers, then two words for the platform
 * if platformFor names one from the environment and arguments.
 */
#include "app/SessionPlatform.h"

#include "core/rules/PlatformChoice.h"

#include <cstdlib>
#include <string_view>

namespace pianta {
namespace {

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty; a string_view must not be built from null.
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

SessionArguments::SessionArguments(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string platform = platformFor({variable("WAYLAND_DISPLAY"), variable("DISPLAY"),
                                              variable("XDG_SESSION_TYPE"), variable("QT_QPA_PLATFORM")},
                                             arguments);
    if (!platform.empty()) added_ = {"-platform", platform};
    values_.assign(argv, argv + argc);
    // These pointers lead into added_'s own strings, so added_ must not change afterwards.
    for (std::string& word : added_)
        values_.push_back(word.data());
    // Taken before the closing null: one argument plus two added gives 3.
    count_ = static_cast<int>(values_.size());
    // argv ends in a null pointer; so does this.
    values_.push_back(nullptr);
}

} // namespace pianta
