// config.ini: read every setting of a fuzzed file, write one, and check that the write kept every other
// setting and that the new value reads back.
#include "core/config/ConfigStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path Directory() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("pianta-fuzz-config-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = Directory();
    {
        std::ofstream out(dir / "config.ini", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    pianta::ConfigStore store(dir / "config.ini");
    std::string before[pianta::kSettingCount];
    for (std::size_t i = 0; i < pianta::kSettingCount; ++i) before[i] = store.readSetting(static_cast<pianta::SettingId>(i));
    const auto target = static_cast<pianta::SettingId>(size % pianta::kSettingCount);
    const std::string value = "v" + std::to_string(size) + "值";
    if (store.writeSetting(target, value)) {
        for (std::size_t i = 0; i < pianta::kSettingCount; ++i) {
            const auto id = static_cast<pianta::SettingId>(i);
            const std::string after = store.readSetting(id);
            if (id == target ? after != value : after != before[i]) __builtin_trap();
        }
    }
    return 0;
}
