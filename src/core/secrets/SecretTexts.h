#pragma once
// What the user is told about the keyring.

namespace pianta::secretText {

inline constexpr const char* kNoKeyring = "没有可用的系统密钥环";
inline constexpr const char* kKeyringRefused = "系统密钥环拒绝了访问";
inline constexpr const char* kKeyringFailed = "系统密钥环出错";
// After one of the above: what becomes of the password.
inline constexpr const char* kKeptForSession = "，密码只保留到本次运行结束，下次启动时需重新输入";

} // namespace pianta::secretText
