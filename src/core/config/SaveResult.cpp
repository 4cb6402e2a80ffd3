/*
 * Maps each SaveFailure to the Chinese clause shown to the user, and prefixes that clause to make
 * the whole notice.
 */
#include "core/config/SaveResult.h"

namespace pianta {

std::string_view saveFailureReason(SaveFailure failure) {
    switch (failure) {
    case SaveFailure::None:
        return "";
    case SaveFailure::LineBreakInValue:
        return "设置值含有换行符";
    case SaveFailure::Unreadable:
        return "无法读取 config.ini";
    case SaveFailure::TooLarge:
        return "config.ini 超过 16 MiB";
    case SaveFailure::Utf16:
        return "config.ini 是 UTF-16 编码的文件";
    case SaveFailure::ReadOnly:
        return "config.ini 是只读文件";
    case SaveFailure::OverFileSizeLimit:
        return "超出了系统的文件大小限制";
    case SaveFailure::NoFolder:
        return "无法创建设置所在的文件夹";
    case SaveFailure::NotWritten:
        return "无法写入 config.ini（磁盘已满或文件夹不可写）";
    case SaveFailure::Locked:
        return "config.ini 正被另一个程序占用";
    }
    // Reached only by a value that is no enumerator. With no default label in the switch, a
    // compiler can warn when a new enumerator lacks its case.
    return "";
}

std::string settingsNotSavedMessage(SaveFailure failure) {
    return "设置未保存：" + std::string(saveFailureReason(failure));
}

} // namespace pianta
