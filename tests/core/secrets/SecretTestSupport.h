#pragma once
// What the keyring tests share: a call's answer waited for with a bound, and the words for no keyring.

#include "core/secrets/SecretStore.h"
#include "core/secrets/SecretTexts.h"

#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pianta::test {

inline constexpr int kSecretAnswerWaitMs = 30000;
inline const std::string kNoKeyringMessage =
    std::string(secretText::kNoKeyring) + secretText::kKeptForSession;

// The result of one call, waited for with a bound.
template <typename Call> SecretResult Await(Call call) {
    QObject context;
    std::optional<SecretResult> answer;
    call(&context, [&answer](SecretResult result) { answer = std::move(result); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kSecretAnswerWaitMs)) << "no answer";
    return answer.value_or(SecretResult{});
}

} // namespace pianta::test
