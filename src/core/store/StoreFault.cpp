/*
 * Turns a failure of the store into words for the user. faultOf sorts a SQLite result code into a
 * StoreFault, and storeFaultSentence joins the area's name to the reason for a fault. Neither
 * keeps state, so saying a fault only once is left to the caller.
 */
#include "core/store/StoreFault.h"

#include <sqlite3.h>

namespace pianta {
namespace {

std::string areaName(StoreArea area) {
    switch (area) {
    case StoreArea::History:
        return "浏览记录";
    case StoreArea::Pages:
        return "页面缓存";
    case StoreArea::Posters:
        return "海报缓存";
    }
    // Reached only by a value outside the enum; without a default label, compilers can warn of an
    // unhandled enumerator.
    return {};
}

std::string reason(StoreFault fault) {
    switch (fault) {
    case StoreFault::MovedAside:
    case StoreFault::Corrupt:
        return "数据库文件已损坏";
    case StoreFault::NewerSchema:
        return "数据库来自更新版本的程序";
    case StoreFault::ReadOnly:
        return "数据库文件只读";
    case StoreFault::DiskFull:
        return "磁盘已满";
    case StoreFault::Locked:
        return "数据库正被另一个程序使用";
    case StoreFault::Unavailable:
        return "无法打开数据库文件";
    case StoreFault::WriteFailed:
        return "写入磁盘失败";
    }
    return {};
}

// The poster cache is plain files: it says so in words of files.
std::string posterReason(StoreFault fault) {
    switch (fault) {
    case StoreFault::ReadOnly:
        return "缓存文件夹只读";
    case StoreFault::Unavailable:
        return "无法创建缓存文件夹";
    default:
        return reason(fault);
    }
}

} // namespace

std::string storeFaultSentence(StoreArea area, StoreFault fault, const std::string& movedTo) {
    // Returns before reason() is asked, and is the only use of movedTo.
    if (fault == StoreFault::MovedAside)
        return areaName(area) + "文件已损坏，已改名为 " + movedTo + "，重新开始记录";
    // Posters with ReadOnly gives "海报缓存无法保存：缓存文件夹只读"; Pages with ReadOnly ends in "数据库文件只读"
    // instead.
    return areaName(area) + "无法保存：" + (area == StoreArea::Posters ? posterReason(fault) : reason(fault));
}

StoreFault faultOf(const DatabaseError& error) {
    // The labels are primary codes: an extended one, such as SQLITE_BUSY_SNAPSHOT, would match
    // none and become WriteFailed. MovedAside and NewerSchema never come from here.
    switch (error.code()) {
    case SQLITE_FULL:
        return StoreFault::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreFault::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return StoreFault::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    // A value longer than the program ever writes, a statement that would not end: no file of the
    // program's is like that.
    case SQLITE_TOOBIG:
    case SQLITE_INTERRUPT:
        return StoreFault::Corrupt;
    case SQLITE_CANTOPEN:
        return StoreFault::Unavailable;
    default:
        return StoreFault::WriteFailed;
    }
}

} // namespace pianta
