/*
 * Checks how the descriptors and threads a process has left decide whether it starts, and how a
 * shortage is put into words. The same pair of counts, descriptors first, goes to the verdict and
 * to the text, and the probe fills it from the running process.
 */
#include "core/system/StartupResources.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

// The scarcer resource decides. These rows need each window threshold to lie below its needed one:
// were they equal, one short of needed would already mean stderr.
TEST(StartupResourcesTest, TheVerdictForWhatIsLeft) {
    struct Case {
        int descriptors;
        int threads;
        StartupVerdict verdict;
    };
    const Case cases[] = {
        {kNeededDescriptors, kNeededThreads, StartupVerdict::Run},
        {kNeededDescriptors - 1, kNeededThreads, StartupVerdict::TellInABox},
        {kNeededDescriptors, kNeededThreads - 1, StartupVerdict::TellInABox},
        {kWindowDescriptors, kWindowThreads, StartupVerdict::TellInABox},
        {kWindowDescriptors - 1, kNeededThreads, StartupVerdict::TellOnStderr},
        {kNeededDescriptors, kWindowThreads - 1, StartupVerdict::TellOnStderr},
        {0, 0, StartupVerdict::TellOnStderr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startupVerdict({c.descriptors, c.threads}), c.verdict) << c.descriptors << " " << c.threads;
}

// A resource that suffices is left out.
TEST(StartupResourcesTest, TheTextNamesWhatIsShortWithWhatIsLeftAndWhatIsNeeded) {
    const std::string files = startupShortageText({9, kNeededThreads});
    EXPECT_NE(files.find("文件只有 9 个（至少需要 32 个"), std::string::npos) << files;
    EXPECT_EQ(files.find("线程"), std::string::npos) << files;
    EXPECT_TRUE(files.ends_with("。请放宽限制后再启动。")) << files;

    const std::string both = startupShortageText({0, 2});
    EXPECT_NE(both.find("文件只有 0 个"), std::string::npos) << both;
    EXPECT_NE(both.find("线程只有 2 个（至少需要 15 个"), std::string::npos) << both;
    // No separator may dangle before the closing sentence.
    EXPECT_EQ(both.find("；。"), std::string::npos) << both;
}

TEST(StartupResourcesTest, AnUnstarvedProcessHasAllItNeeds) {
    const StartupResources resources = probeStartupResources();
    // Equality, not at least: the probe reports no more than is needed, however much is free.
    EXPECT_EQ(resources.freeDescriptors, kNeededDescriptors);
    EXPECT_EQ(resources.freeThreads, kNeededThreads);
}

} // namespace
} // namespace pianta
