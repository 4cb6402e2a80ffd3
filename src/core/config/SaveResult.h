#pragma once
// How a save of config.ini ended, and why a refused one was refused, in words for the user.

#include <string>
#include <string_view>

namespace pianta {

enum class SaveFailure {
    None,
    LineBreakInValue,  // a value holding CR, LF or NUL would add lines to the file
    Unreadable,        // config.ini is no regular file or cannot be read whole
    TooLarge,          // config.ini is, or would become, larger than kMaxProfileFileBytes
    Utf16,             // a UTF-16 file, which this program does not rewrite
    ReadOnly,          // the file is marked read-only
    OverFileSizeLimit, // the new file would pass the process's file-size limit
    NoFolder,          // the settings folder cannot be made
    NotWritten,        // the directory or the disk refused the new file
    Locked,            // another program held config.ini's lock for longer than a save waits
};

struct SaveResult {
    SaveFailure failure = SaveFailure::None;

    constexpr SaveResult() = default;
    constexpr SaveResult(SaveFailure why) : failure(why) {}
    // True when the file holds what was saved.
    constexpr explicit operator bool() const { return failure == SaveFailure::None; }
    bool operator==(const SaveResult&) const = default;
};

// Why a save failed, as a clause for the user ("config.ini 是只读文件"); "" for none.
std::string_view saveFailureReason(SaveFailure failure);
// The whole notice: "设置未保存：" and the reason.
std::string settingsNotSavedMessage(SaveFailure failure);

} // namespace pianta
