// The check of every link handed to the system or the clipboard, against a decoding of its own: a link
// that passes is http, https or magnet, within its length, and holds no control character, line or
// paragraph separator or direction mark; a refusal always has its reason.
#include "FuzzInput.h"

#include "core/system/OpenableAddress.h"

#include <QList>
#include <QString>

using namespace pianta;
using fuzz::require;

namespace {

bool refusedCharacter(uint c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x061C || c == 0x200E ||
           c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    const AddressRefusal refusal = addressRefusal(link);
    require(addressRefusalReason(link).empty() == (refusal == AddressRefusal::None));
    const QString decoded = QString::fromUtf8(link.data(), static_cast<qsizetype>(link.size()));
    bool refusedInside = false;
    for (const uint c : decoded.toUcs4())
        refusedInside = refusedInside || refusedCharacter(c);
    if (refusal == AddressRefusal::None) {
        require(link.size() <= kLongestLink);
        require(!refusedInside);
        const QString scheme = decoded.section(QLatin1Char(':'), 0, 0).toLower();
        require(scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                scheme == QLatin1String("magnet"));
    }
    if (link.size() <= kLongestLink && refusedInside)
        require(refusal == AddressRefusal::ControlCharacter || refusal == AddressRefusal::DirectionMark);
    if (isCloudPlayPrefix(link)) require(!refusedInside);
    return 0;
}
