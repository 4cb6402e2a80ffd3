#pragma once
// Cutting a fuzzer's input into the parts a target feeds, and the check every target uses.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace pianta::fuzz {

// Stops the run with the input that broke what the code promises.
[[noreturn]] inline void broken() {
    __builtin_trap();
}
inline void require(bool holds) {
    if (!holds) broken();
}

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    // The next whole value of T from the input's front (zeros past its end).
    template <typename T> T take() {
        T value{};
        const std::size_t length = std::min(sizeof(T), rest_.size());
        std::memcpy(&value, rest_.data(), length);
        rest_.remove_prefix(length);
        return value;
    }
    // The text up to the next NUL byte (or the end), the NUL dropped.
    std::string_view field() {
        const std::size_t end = rest_.find('\0');
        const std::string_view text = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return text;
    }
    // Every field left.
    std::vector<std::string_view> fields() {
        std::vector<std::string_view> all;
        while (!rest_.empty())
            all.push_back(field());
        return all;
    }
    std::string_view rest() const { return rest_; }

  private:
    std::string_view rest_;
};

} // namespace pianta::fuzz
