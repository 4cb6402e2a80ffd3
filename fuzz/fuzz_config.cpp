// config.ini: read every setting of a fuzzed file, write one, and check that the write kept every other
// setting, that the new value reads back, and that the file kept its encoding: a file read as UTF-8
// stays well-formed UTF-8 and is still read as UTF-8, a GBK file is still read as GBK.
#include "core/config/ConfigStore.h"
#include "core/config/ProfileText.h"
#include "core/text/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::filesystem::path Directory() {
    static const std::filesystem::path dir = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("pianta-fuzz-config-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The text after a UTF-8 BOM, or the whole file.
std::string_view WithoutUtf8Bom(std::string_view bytes) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    return bytes.starts_with(kUtf8Bom) ? bytes.substr(kUtf8Bom.size()) : bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto sections = pianta::knownSectionNames();
    const std::filesystem::path dir = Directory();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(dir / "config.ini", std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    pianta::ConfigStore store(dir / "config.ini");
    std::string before[pianta::kSettingCount];
    for (std::size_t i = 0; i < pianta::kSettingCount; ++i)
        before[i] = store.readSetting(static_cast<pianta::SettingId>(i));
    const pianta::ProfileEncoding encoding = pianta::profileEncodingOf(input, sections);
    const bool wellFormedUtf8 = pianta::isValidUtf8(WithoutUtf8Bom(input));
    const auto target = static_cast<pianta::SettingId>(size % pianta::kSettingCount);
    const std::string value = "v" + std::to_string(size) + "值";
    if (store.writeSetting(target, value)) {
        for (std::size_t i = 0; i < pianta::kSettingCount; ++i) {
            const auto id = static_cast<pianta::SettingId>(i);
            const std::string after = store.readSetting(id);
            if (id == target ? after != value : after != before[i]) __builtin_trap();
        }
        const std::string written = ReadFile(dir / "config.ini");
        if (pianta::profileEncodingOf(written, sections) != encoding) __builtin_trap();
        if (encoding == pianta::ProfileEncoding::Utf8 && wellFormedUtf8 &&
            !pianta::isValidUtf8(WithoutUtf8Bom(written)))
            __builtin_trap();
    }
    return 0;
}
