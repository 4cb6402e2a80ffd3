// Posters for the preview: a poster is downloaded, then decoded apart from the downloads, or the user
// is told why there is none; a newer poster replaces the older one; what decoded is kept for the next
// run, what did not is fetched again.

#include "support/BrowseRig.h"

#include "Catalogue.h"

#include <gtest/gtest.h>

#include <optional>

namespace pianta::test {
namespace {

std::string posterTarget(std::size_t i) {
    return "poster/" + demo::Catalogue::Instance().All().at(i).Hash() + ".png";
}

TEST(PosterLoaderTest, APosterIsDecodedOrTheUserToldWhyNot) {
    BrowseRig rig;
    rig.site.serve("hostile.jpg", std::string(CountingDecoder::kTooLarge));
    const struct {
        std::string target;
        const char* failure;
    } cases[] = {
        {posterTarget(0), ""},
        {"poster/00000000.png", "海报载入失败：HTTP 404"},
        {"fault/not-image.png", "海报载入失败：不是图片"},
        {"hostile.jpg", "海报载入失败：图片过大"},
        {"", "海报载入失败：详细页中没有海报"},
    };
    QObject preview;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        std::optional<PosterLoader::Poster> answer;
        rig.posters.request(c.target.empty() ? std::string() : rig.url(c.target), &preview,
                            [&answer](const PosterLoader::Poster& poster) { answer = poster; });
        EXPECT_FALSE(answer.has_value()) << "answered before the request returned";
        ASSERT_TRUE(rig.settle());
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->failure, QString::fromUtf8(c.failure));
        EXPECT_EQ(answer->picture.isValid(), !*c.failure);
    }
    // A poster cut at the body cap is too large to be one.
    rig.site.serve("cut.png", "\x89PNG...", true);
    std::optional<PosterLoader::Poster> cut;
    rig.posters.request(rig.url("cut.png"), &preview,
                        [&cut](const PosterLoader::Poster& poster) { cut = poster; });
    ASSERT_TRUE(rig.settle());
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->failure, QStringLiteral("海报载入失败：图片过大"));
}

TEST(PosterLoaderTest, PostersDecodeApartAndANewerOneReplacesTheOlder) {
    BrowseRig rig;
    QObject preview;
    std::vector<std::string> shown;
    rig.posters.request(rig.url(posterTarget(0)), &preview,
                        [&shown](const PosterLoader::Poster&) { shown.push_back("older"); });
    ASSERT_TRUE(rig.runner.runOne()); // downloaded; its decoding waits on the decoder
    ASSERT_EQ(rig.decoding.pending(), 1u);
    // A detail page meanwhile is not held up by the poster's decoding.
    QObject menu;
    bool answered = false;
    rig.details.request(rig.url("show.php?hash=" + demo::Catalogue::Instance().All().at(1).Hash()), &menu,
                        [&answered](const DetailLoader::Detail&) { answered = true; });
    rig.runner.runAll();
    EXPECT_TRUE(answered);
    rig.posters.request(rig.url(posterTarget(2)), &preview,
                        [&shown](const PosterLoader::Poster&) { shown.push_back("newer"); });
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(shown, std::vector<std::string>{"newer"});
    // The older one never decoded: its decoding was dropped before it began.
}

TEST(PosterLoaderTest, WhatDecodedIsKeptForTheNextRunWhatDidNotIsFetchedAgain) {
    QTemporaryDir kept;
    const std::string fine = posterTarget(0);
    const std::string junk = "fault/not-image.png";
    const auto run = [&] {
        RigOptions options;
        options.store = true;
        options.storeFolder = kept.path().toStdString();
        BrowseRig rig(options);
        std::vector<PosterLoader::Poster> shown;
        for (const std::string& target : {fine, junk}) {
            QObject preview;
            rig.posters.request(rig.url(target), &preview,
                                [&](const PosterLoader::Poster& poster) { shown.push_back(poster); });
            EXPECT_TRUE(rig.settle());
        }
        EXPECT_TRUE(shown.size() == 2 && shown[0].picture.isValid() && !shown[1].picture.isValid());
        return std::pair(rig.site.requestsOf(fine), rig.site.requestsOf(junk));
    };
    EXPECT_EQ(run(), std::pair(std::size_t(1), std::size_t(1)));
    EXPECT_EQ(run(), std::pair(std::size_t(0), std::size_t(1))) << "what did not decode is not kept";
}

} // namespace
} // namespace pianta::test
