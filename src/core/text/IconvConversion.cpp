// convertCharset on iconv.
//
// The loop never trusts the converter to make progress or to keep its output in proportion: some of
// glibc's stateful converters (Shift_JISX0213 over a run of characters that each become two code
// points) write a full buffer and then report that they consumed nothing when they run out of output
// room, so a loop that simply calls again on E2BIG writes the same text for ever. Each call here gets
// a bounded slice of input and room for all it can become, so that E2BIG does not arise in the first
// place; where it does all the same, or where the whole output bound is used up, the conversion stops.

#include "core/text/CharsetConversion.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace pianta {
namespace {

// Input handed to the converter in one call: large enough that calls cost nothing beside the work,
// small enough that the room for its output (three times as much) stays a modest buffer.
constexpr std::size_t kSliceBytes = 64 * 1024;
constexpr std::size_t kRoomBytes = ConversionBounds::maxOutput(kSliceBytes);

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kIconvFailed = static_cast<std::size_t>(-1);

// GB18030 bytes whose fate needs no converter: ASCII stands for itself, and some bytes can only be an
// error where a character should start (iconv stops there, and the byte is replaced).
bool IsAsciiByte(unsigned char b) {
    return b < 0x80;
}
bool IsGbLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
// A byte that may follow a lead byte: the second byte of a two-byte character, or a digit that opens
// a four-byte one.
bool IsGbSecondByte(unsigned char b) {
    return (b >= 0x30 && b <= 0x39) || (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}
bool IsCertainGbError(std::string_view input, std::size_t at) {
    const auto b = static_cast<unsigned char>(input[at]);
    if (b == 0x80 || b == 0xFF) return true;
    return IsGbLeadByte(b) &&
           (at + 1 == input.size() || !IsGbSecondByte(static_cast<unsigned char>(input[at + 1])));
}

class Converter {
  public:
    Converter(iconv_t cd, std::string_view input, std::string_view replacement, BadInput badInput)
        : cd_(cd), input_(input), replacement_(replacement), badInput_(badInput),
          limit_(ConversionBounds::maxOutput(input.size())), roomBytes_(std::min(kRoomBytes, limit_)),
          room_(new char[roomBytes_]) {
        // Reserved whole: the text is never copied as it grows. What is not written takes address
        // space but no memory.
        out_.reserve(limit_);
    }

    std::string run(bool fromGb18030) {
        while (at_ < input_.size() && !stopped_) {
            if (fromGb18030 && writeGbBytesWithoutConverter()) continue;
            convertSlice();
        }
        flush();
        return std::move(out_);
    }

  private:
    // Room the output has left before its bound, keeping space for the replacement that marks a stop.
    std::size_t roomLeft() const {
        const std::size_t used = out_.size() + replacement_.size();
        return used < limit_ ? limit_ - used : 0;
    }

    // Ends the conversion here: the rest of the input becomes one replacement.
    void stop() {
        out_.append(replacement_);
        stopped_ = true;
    }

    // Writes the run of ASCII and of certain errors at at_, each byte as the converter would have it:
    // a page of invalid bytes does not cost a converter call per byte. False when there was none.
    bool writeGbBytesWithoutConverter() {
        const std::size_t start = at_;
        std::size_t ascii = 0;
        while (at_ + ascii < input_.size() && IsAsciiByte(static_cast<unsigned char>(input_[at_ + ascii])))
            ++ascii;
        std::size_t errors = 0;
        while (at_ + ascii + errors < input_.size() && IsCertainGbError(input_, at_ + ascii + errors))
            ++errors;
        if (ascii + errors * replacement_.size() > roomLeft()) {
            stop();
            return true;
        }
        out_.append(input_.substr(at_, ascii));
        at_ += ascii;
        const std::size_t end = out_.size();
        out_.resize(end + replacement_.size() * errors);
        for (std::size_t i = 0; i < errors; ++i)
            std::memcpy(out_.data() + end + i * replacement_.size(), replacement_.data(),
                        replacement_.size());
        at_ += errors;
        return at_ > start;
    }

    // One call of the converter on the next slice of input, with room for all the slice may become.
    void convertSlice() {
        const std::size_t slice = std::min(kSliceBytes, input_.size() - at_);
        const bool lastSlice = at_ + slice == input_.size();
        const std::size_t room = std::min({ConversionBounds::maxOutput(slice), roomLeft(), roomBytes_});
        auto* in = const_cast<char*>(input_.data() + at_);
        std::size_t inLeft = slice;
        char* outPtr = room_.get();
        std::size_t outLeft = room;
        const std::size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        out_.append(room_.get(), static_cast<std::size_t>(outPtr - room_.get()));
        const std::size_t consumed = slice - inLeft;
        at_ += consumed;
        if (rc != kIconvFailed) return;
        // A sequence cut by the end of the slice: the next slice starts with it.
        if (error == EINVAL && !lastSlice && consumed > 0) return;
        if (error == E2BIG) {
            // Out of room although the room was all the slice may become, or all the bound had left.
            // A converter that consumed input goes on while the bound lasts; one that filled the room
            // without consuming anything repeats itself, and nothing more is taken from it.
            if (consumed == 0) stop();
            return;
        }
        // EILSEQ (a byte that is not part of a valid sequence), EINVAL at the end of the input (a
        // sequence cut off), or anything else: the byte becomes the replacement, from the initial state.
        replaceOneByte();
    }

    void replaceOneByte() {
        if (roomLeft() < replacement_.size() ||
            (badInput_ == BadInput::ReplaceFewThenStop && replaced_ == kMaxReplacedBytes)) {
            stop();
            return;
        }
        out_.append(replacement_);
        ++replaced_;
        ++at_;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }

    // What a stateful converter still holds, and the return to its initial state.
    void flush() {
        char* outPtr = room_.get();
        std::size_t outLeft = std::min(roomBytes_, limit_ - out_.size());
        iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
        out_.append(room_.get(), static_cast<std::size_t>(outPtr - room_.get()));
    }

    iconv_t cd_;
    std::string_view input_;
    std::string_view replacement_;
    BadInput badInput_;
    std::size_t limit_;
    // The converter writes here first: a slice's worth, or less for a short input.
    std::size_t roomBytes_;
    std::unique_ptr<char[]> room_;
    std::string out_;
    std::size_t at_ = 0;
    std::size_t replaced_ = 0;
    bool stopped_ = false;
};

} // namespace

std::optional<std::string> convertCharset(std::string_view input, const std::string& from,
                                          const std::string& to, std::string_view replacement,
                                          BadInput badInput) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == kNoConverter) return std::nullopt;
    std::string out = Converter(cd, input, replacement, badInput).run(from == "GB18030" && to == "UTF-8");
    iconv_close(cd);
    return out;
}

} // namespace pianta
