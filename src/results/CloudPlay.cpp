/*
 * Plays a magnet link by opening a prefix address with the link appended, and keeps the last link
 * as a setting. PlayMagnet writes that setting and PlayHistory reads it back.
 */
#include "results/CloudPlay.h"

#include "platform/Desktop.h"
#include "core/config/ConfigStore.h"
#include "settings/Loaders.h"

namespace pianta {
namespace {

constexpr const char* kNoticeTitle = "提示";
constexpr const char* kNoHistory = "没有云播历史记录~";

} // namespace

void PlayMagnet(ProgramContext& program) {
    LoadCloudPlayPrefix(program);
    // The address goes to the system only when it is http, https or magnet (Desktop::OpenAddress).
    program.desktop.OpenAddress(program.state.CloudPlayPrefix + program.state.MagnetLink);
    // Written whatever OpenAddress returned, so a refused address still replaces the history.
    program.config.writeSetting(SettingId::PlayHistory, program.state.MagnetLink);
}

void PlayHistory(ProgramContext& program) {
    const std::string link = program.config.readSetting(SettingId::PlayHistory);
    program.state.CloudPlayPrefix = program.config.readSetting(SettingId::CloudPlayPrefix);
    // Tested before the prefix, so when both are empty the user sees the history notice.
    if (link.empty()) {
        program.desktop.ShowMessage(program.ui.主窗口, kNoticeTitle, kNoHistory, MessageIcon::None);
        return;
    }
    if (program.state.CloudPlayPrefix.empty()) {
        LoadCloudPlayPrefix(program);
        return;
    }
    program.desktop.OpenAddress(program.state.CloudPlayPrefix + link);
}

} // namespace pianta
