// Loaded into a program with LD_PRELOAD: writes each name the program looks up and each address it
// connects to that is not this machine's own to the file PIANTA_OUTSIDE_LOG names, one a line, then
// does what was asked. The first-run test reads it.

#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void record(const std::string& what) {
    const char* log = std::getenv("PIANTA_OUTSIDE_LOG");
    if (!log) return;
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string line = what + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

bool isOwnName(const char* node) {
    return !node || std::strcmp(node, "127.0.0.1") == 0 || std::strcmp(node, "localhost") == 0 ||
           std::strcmp(node, "::1") == 0;
}

// The address in words when it is not this machine's own (127.0.0.0/8, ::1 and its IPv4 form); ""
// when it is, or when it is no internet address (a local socket of the window system, say).
std::string outsideAddress(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) return {};
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        return text;
    }
    if (address->sa_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(address);
        if (IN6_IS_ADDR_LOOPBACK(&in->sin6_addr)) return {};
        if (IN6_IS_ADDR_V4MAPPED(&in->sin6_addr) && in->sin6_addr.s6_addr[12] == 127) return {};
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        return text;
    }
    return {};
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** found) {
    if (!isOwnName(node)) record(std::string("lookup ") + node);
    static const auto real =
        next<int (*)(const char*, const char*, const addrinfo*, addrinfo**)>("getaddrinfo");
    return real(node, service, hints, found);
}

extern "C" hostent* gethostbyname(const char* name) {
    if (!isOwnName(name)) record(std::string("lookup ") + name);
    static const auto real = next<hostent* (*)(const char*)>("gethostbyname");
    return real(name);
}

extern "C" int connect(int fd, const sockaddr* address, socklen_t length) {
    if (address) {
        if (const std::string outside = outsideAddress(address); !outside.empty())
            record("connect " + outside);
    }
    static const auto real = next<int (*)(int, const sockaddr*, socklen_t)>("connect");
    return real(fd, address, length);
}
