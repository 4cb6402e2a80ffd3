#pragma once
// What the status bar says after a push: how many links the client took, how many it had already (never
// a failure), how many failed and the first reason.
//
//   "已推送 20 条到 qBittorrent"
//   "已推送 18 条到 qBittorrent，2 条已在下载器中"
//   "已推送 17 条到 Transmission，1 条已在下载器中，2 条失败：下载器答复：invalid or corrupt torrent file"
//   "推送失败：用户名或密码错误"           (the client as a whole failed before any link was taken)

#include "core/clients/DownloadClient.h"

#include <cstddef>
#include <string>

namespace pianta {

struct PushCounts {
    std::size_t added = 0;
    std::size_t alreadyThere = 0;
    std::size_t failed = 0;
};

PushCounts countOutcomes(const AddReport& report);
std::string pushSummaryText(const AddReport& report, ClientKind kind);

} // namespace pianta
