/*
 * Turns the outcomes of one push into a single sentence for the user. The links are tallied by
 * status first; the counts then choose between a whole-push failure, a short notice for a lone
 * duplicate, and a sentence assembled from the text pieces below.
 */
#include "core/clients/PushSummary.h"

#include "core/clients/ClientTexts.h"

namespace pianta {
namespace {

constexpr const char* kPushed = "已推送 ";
constexpr const char* kPushedTo = " 条到 ";
constexpr const char* kSeparator = "，";
constexpr const char* kCountAlreadyThere = " 条已在下载器中";
constexpr const char* kCountFailed = " 条失败：";
constexpr const char* kPushFailed = "推送失败：";

} // namespace

PushCounts countOutcomes(const AddReport& report) {
    PushCounts counts;
    for (const LinkOutcome& outcome : report.links) {
        if (outcome.status == AddStatus::Added) ++counts.added;
        if (outcome.status == AddStatus::AlreadyThere) ++counts.alreadyThere;
        if (outcome.status == AddStatus::Failed) ++counts.failed;
    }
    return counts;
}

std::string pushSummaryText(const AddReport& report, ClientKind kind) {
    const PushCounts counts = countOutcomes(report);
    // A connection fault replaces the sentence only while no link was added or found present. With
    // 3 added before the fault, the sentence below still reports them.
    if (counts.added == 0 && counts.alreadyThere == 0 && !report.connection.ok())
        return kPushFailed + report.connection.message;
    if (counts.added == 0 && counts.failed == 0 && counts.alreadyThere > 0 && report.links.size() == 1)
        return clientText::kAlreadyThere;
    // The added part is written even at 0, so two duplicates alone read as 0 pushed, 2 already
    // there.
    std::string text = kPushed + std::to_string(counts.added) + kPushedTo + std::string(clientName(kind));
    if (counts.alreadyThere > 0)
        text += kSeparator + std::to_string(counts.alreadyThere) + kCountAlreadyThere;
    if (counts.failed > 0) {
        std::string reason;
        for (const LinkOutcome& outcome : report.links)
            if (outcome.status == AddStatus::Failed) {
                reason = outcome.reason;
                break;
            }
        text += kSeparator + std::to_string(counts.failed) + kCountFailed + reason;
    }
    return text;
}

} // namespace pianta
