/*
 * Derives the made-up links and torrents wholly from a number and a salt, so the same arguments
 * give the same info-hash on every run and a test can compute the hash it expects a client to
 * list. Requests go out through postJson(), and eventually() then polls for their effect.
 */
#include "support/ClientLinks.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <chrono>
#include <thread>

namespace pianta::test {
namespace {

// How long a client may take to list what it was given; a loaded CI machine is slow.
constexpr auto kListWait = std::chrono::seconds(30);
constexpr auto kPollInterval = std::chrono::milliseconds(25);

} // namespace

std::string infoHashOf(int n, const std::string& salt) {
    return QCryptographicHash::hash(QByteArray::fromStdString("pianta " + salt + " " + std::to_string(n)),
                                    QCryptographicHash::Sha1)
        .toHex()
        .toStdString();
}

// The file is exactly one piece long, so pieces holds a single 20-byte SHA-1, here taken of the
// name. With n 1 and salt "a" the name has 20 characters, giving "4:name20:Test Release a 1.bin".
MadeUpTorrent madeUpTorrent(int n, const std::string& salt) {
    const std::string name = "Test Release " + salt + " " + std::to_string(n) + ".bin";
    const QByteArray pieceHash =
        QCryptographicHash::hash(QByteArray::fromStdString(name), QCryptographicHash::Sha1);
    // Bencoded, its keys in sorted order.
    const std::string info = "d6:lengthi16384e4:name" + std::to_string(name.size()) + ":" + name +
                             "12:piece lengthi16384e6:pieces20:" + pieceHash.toStdString() + "e";
    MadeUpTorrent torrent;
    torrent.bytes = "d4:info" + info + "e";
    // An info-hash covers the info dictionary alone, without the outer "d4:info" and "e".
    torrent.infoHash = QCryptographicHash::hash(QByteArray::fromStdString(info), QCryptographicHash::Sha1)
                           .toHex()
                           .toStdString();
    return torrent;
}

// Sleeps between calls without running an event loop.
bool eventually(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + kListWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

std::string madeUpMagnet(int n, const std::string& salt) {
    return "magnet:?xt=urn:btih:" + infoHashOf(n, salt) + "&dn=Test+Release+" + std::to_string(n);
}

HttpResponse postJson(const std::string& url, const std::string& body,
                      const std::vector<std::string>& headers, const std::string& cookie) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    request.headers = headers;
    request.headers.push_back("Content-Type: application/json");
    request.cookie = cookie;
    request.acceptGzip = true;
    return httpSend(request);
}

} // namespace pianta::test
