#pragma once
// Makes the adapter of the chosen client from what the user set.

#include "core/clients/ClientCall.h"
#include "core/clients/DownloadClient.h"

#include <memory>
#include <string>

namespace pianta {

struct MadeClient {
    std::unique_ptr<DownloadClient> client; // null when problem is set
    std::string problem;                    // why there is none (no client chosen, a bad address)
};

MadeClient makeDownloadClient(const ClientConfig& config, HttpSender send = realHttpSender());

} // namespace pianta
