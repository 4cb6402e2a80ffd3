/*
 * Builds the HTML detail page of one release and the bencoded torrent offered for it. A caller
 * first gets a set of addresses, usually from StandardAddresses, and hands it to DetailPageHtml
 * together with the release, so the same page can also carry other addresses. The magnet's info
 * hash and the torrent's piece hashes are both mixed from the release id, not computed from any
 * content, so a release gets the same values on each request. Nothing here keeps state between
 * calls.
 */
#include "DetailPage.h"

#include "ReleaseTables.h"
#include "SiteText.h"

#include <cstdio>

namespace pianta::demo {
namespace {

// Trackers on reserved example domains: a demo magnet must not announce to a real tracker.
constexpr std::string_view kTrackers = "&tr=udp://tracker.example.org:1337/announce"
                                       "&tr=udp://open.example.com:6969/announce"
                                       "&tr=http://tracker.example.net/announce";
constexpr std::string_view kTorrentAnnounce = "http://tracker.example.net/announce";
// Piece size of the fake torrent: large enough that a 60 GB release stays a small file.
constexpr std::int64_t kPieceBytes = 16LL * 1024 * 1024;
// A version 1 torrent stores one 20-byte SHA-1 digest per piece, joined without separators, so the
// length of "pieces" must be a multiple of this.
constexpr std::size_t kPieceHashBytes = 20;
constexpr std::int64_t kBytesPerMb = 1024LL * 1024;

void AppendLine(std::string& out, std::string_view line) {
    out += line;
    out += kCrLf;
}

// 40 hexadecimal digits derived from the release id (the v1 info-hash length).
std::string InfoHashHex(const Release& release) {
    // Each round adds 16 zero-padded digits, so the length goes 0, 16, 32, 48 and the last 8
    // digits are cut off. The round number sits in the low 8 bits below the shifted id, so no two
    // releases feed Mix64 the same input. The buffer has room for the 16 digits and the
    // terminating null.
    std::string hex;
    char buffer[20];
    for (std::uint64_t part = 0; hex.size() < 40; ++part) {
        std::snprintf(
            buffer, sizeof buffer, "%016llx",
            static_cast<unsigned long long>(Mix64((static_cast<std::uint64_t>(release.id) << 8) | part)));
        hex += buffer;
    }
    return hex.substr(0, 40);
}

// The prefix counts bytes, not characters: "name" becomes "4:name", and a Chinese character in
// UTF-8 counts as 3. As the size is explicit, binary text with zero bytes, such as the piece
// hashes, passes through whole.
std::string BencodeText(std::string_view text) {
    return std::to_string(text.size()) + ":" + std::string(text);
}
std::string BencodeNumber(std::int64_t value) {
    return "i" + std::to_string(value) + "e";
}

} // namespace

std::string_view MagnetTrackers() {
    return kTrackers;
}

std::string MagnetLink(const Release& release) {
    // The name is percent-encoded so that an "&" in it cannot start a new magnet parameter; the
    // trackers follow raw.
    return "magnet:?xt=urn:btih:" + InfoHashHex(release) + "&dn=" + PercentEncodeComponent(release.name) +
           std::string(kTrackers);
}

DetailAddresses StandardAddresses(const Release& release, std::string_view baseUrl) {
    return {"down.php?hash=" + release.Hash(), MagnetLink(release),
            std::string(baseUrl) + "poster/" + release.Hash() + ".png"};
}

// The charset is only declared in the meta tag; the text is not converted here. Name and title are
// plain text and need EscapeHtml, whereas the addresses go into the attributes unchanged.
std::string DetailPageHtml(const Release& release, const DetailAddresses& addresses,
                           std::string_view charset) {
    const CategoryInfo* category = FindCategory(release.sortId);
    std::string out;
    AppendLine(out, "<!DOCTYPE html>");
    AppendLine(out, "<html>");
    AppendLine(out, "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
                        std::string(charset) + "\" /><title>" + EscapeHtml(release.name) + "</title></head>");
    AppendLine(out, "<body>");
    AppendLine(out, "<h1>" + EscapeHtml(release.name) + "</h1>");
    AppendLine(out, "<a id=\"download\" href=\"" + addresses.download + "\">点击此处下载种子</a>");
    AppendLine(out, "<p>磁力：<a id=\"magnet\" href=\"" + addresses.magnet + "\">磁力链接</a></p>");
    AppendLine(out, "<div class=\"intro\">");
    AppendLine(out, "<p>◎片　　名　" + EscapeHtml(release.title) + "</p>");
    AppendLine(out, "<p>◎年　　代　" + (release.year.empty() ? std::string("不详") : release.year) + "</p>");
    // An unknown category number leaves the label empty instead of dereferencing null.
    AppendLine(out, "<p>◎类　　别　" + std::string(category ? category->name : "") + "</p>");
    AppendLine(out, "<p>◎语　　言　" + std::string(LanguageFor(release.language).chineseName) + "</p>");
    AppendLine(out, "<p>◎文件大小　" + release.SizeText() + "</p>");
    AppendLine(out, "<p>◎发布时间　" + release.PublishedText() + "</p>");
    AppendLine(out, "<p>◎简　　介　本站为演示站点，条目均为虚构，仅供测试。</p>");
    AppendLine(out, "<img alt=\"poster\" src=\"" + addresses.poster + "\" border=\"0\" />");
    AppendLine(out, "</div>");
    AppendLine(out, "</body>");
    out += "</html>";
    return out;
}

std::string TorrentFile(const Release& release) {
    const std::int64_t length = release.sizeMb * kBytesPerMb;
    // Rounds up so that a last, partly filled piece counts too: 100 MB are 104857600 bytes, or
    // 6.25 pieces, which gives 7 pieces and 140 hash bytes.
    const std::int64_t pieces = (length + kPieceBytes - 1) / kPieceBytes;
    const auto hashBytes = static_cast<std::size_t>(pieces) * kPieceHashBytes;
    std::string pieceHashes;
    pieceHashes.reserve(hashBytes);
    for (std::uint64_t word = 0; pieceHashes.size() < hashBytes; ++word) {
        // Word numbers below 2^24 leave the id's bits untouched, so releases do not share inputs.
        const std::uint64_t bits = Mix64((static_cast<std::uint64_t>(release.id) << 24) ^ word);
        // Takes the low byte first, whatever the machine's byte order. The second condition stops
        // within a word when the total is no multiple of 8: 140 bytes take 17 full words and 4
        // bytes of the next.
        for (int b = 0; b < 8 && pieceHashes.size() < hashBytes; ++b)
            pieceHashes += static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
    // Keys of a bencoded dictionary are written in sorted order.
    return "d" + BencodeText("announce") + BencodeText(kTorrentAnnounce) + BencodeText("comment") +
           BencodeText("pianta demo-site release " + release.Hash()) + BencodeText("creation date") +
           BencodeNumber(release.publishedMinute * 60) + BencodeText("info") + "d" + BencodeText("length") +
           BencodeNumber(length) + BencodeText("name") + BencodeText(release.name + ".mkv") +
           BencodeText("piece length") + BencodeNumber(kPieceBytes) + BencodeText("pieces") +
           BencodeText(pieceHashes) + "e" + "e";
}

} // namespace pianta::demo
