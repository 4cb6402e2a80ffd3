// The logo: shown from logo.png, downloaded once when missing, and never left half-written.

#include "gui/shell/Logo.h"
#include "gui/ControlNames.h"
#include "gui/widgets/PictureBox.h"
#include "support/LocalServer.h"
#include "support/ProgramHarness.h"

#include <QBuffer>
#include <QDir>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pianta::test {
namespace {

// Checks how obtainLogo gets, stores and refuses the logo file, first by direct calls and then
// through a whole program start. LogoSite serves one PNG made in memory, plus variants that are
// not an image, too short, or cut off midway. Its atomic members let the test thread see what the
// server's threads have done so far. Each test gets its own directory and its own site from the
// fixture, so file listings and request counts belong to that test alone.
constexpr const char* kLogoPath = "/Logo/logo_560x260.png";

std::string PngBytes() {
    QImage image(56, 26, QImage::Format_RGB32);
    image.fill(QColor(24, 128, 120));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to take it from.
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Reads raw bytes, so the result compares exactly with what the site served. A missing file reads
// as an empty string, which then fails the comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The stream is a temporary: it closes at the end of this statement, so the bytes are on disk
    // before the next call reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files of dir: a failed download must leave none, not even a temporary one.
QStringList FilesIn(const std::filesystem::path& dir) {
    // Hidden is asked for so that a leftover whose name starts with a dot is listed too.
    return QDir(QString::fromStdString(dir.string()))
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A site serving the logo and its broken variants; counts the logo's requests.
class LogoSite {
  public:
    LogoSite() : png_(PngBytes()) {
        auto& routes = server_.routes();
        routes.Get(kLogoPath, [this](const httplib::Request&, httplib::Response& response) {
            ++logoRequests;
            response.set_content(png_, "image/png");
        });
        routes.Get("/garbage.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>not an image</html>", "image/png");
        });
        routes.Get("/half.png", [this](const httplib::Request&, httplib::Response& response) {
            // The announced length is that of the half, so the transfer itself succeeds and only
            // decoding the picture can show the loss.
            response.set_content(png_.substr(0, png_.size() / 2), "image/png");
        });
        // Announces the whole length, sends half, and hangs up.
        routes.Get("/cut.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(png_.size(), "image/png",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              // The provider is called again with the number of
                                              // bytes already sent as offset. The first call sends
                                              // half at offset 0; the second sees an offset above
                                              // 0 and returns false, which ends the response short
                                              // of its announced length.
                                              if (offset > 0) return false;
                                              sink.write(png_.data(), png_.size() / 2);
                                              return true;
                                          });
        });
        // Announces the whole length, sends half, and waits until released.
        routes.Get("/stalled.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(png_.size(), "image/png",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset > 0) {
                                                  std::unique_lock lock(mutex_);
                                                  // The predicate covers a release that came before
                                                  // the wait: the handler then goes on at once instead
                                                  // of sleeping for good.
                                                  released_.wait(lock, [this] { return release_; });
                                                  return false;
                                              }
                                              sink.write(png_.data(), png_.size() / 2);
                                              // Set only after the half is written, so a test that
                                              // sees it knows the transfer is under way.
                                              stalled = true;
                                              return true;
                                          });
        });
        EXPECT_TRUE(server_.Start());
    }
    // Releases first, so that no handler is left waiting while the server shuts down. The stop is
    // explicit because mutex_ and released_ are declared after server_ and so are destroyed before
    // it.
    ~LogoSite() {
        Release();
        server_.Stop();
    }
    void Release() {
        {
            // Changed under the lock, so a handler that has just tested release_ and is about to
            // sleep cannot miss the wake-up.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    std::string Url(const char* path) const { return server_.Url(path); }
    const std::string& png() const { return png_; }

    std::atomic<int> logoRequests{0};
    std::atomic<bool> stalled{false};

  private:
    // Declared before server_, so the bytes the routes send outlive the server.
    std::string png_;
    LocalServer server_;
    std::mutex mutex_;
    std::condition_variable released_;
    // Stays true once set: a later request for the stalled picture would end after its first half
    // without waiting.
    bool release_ = false;
};

class LogoTest : public testing::Test {
  protected:
    std::filesystem::path Dir() const { return dir_.path().toStdString(); }
    std::filesystem::path Logo() const { return Dir() / "logo.png"; }
    QTemporaryDir dir_;
    LogoSite site_;
};

TEST_F(LogoTest, AMissingLogoIsDownloadedAndStoredWhole) {
    // The empty braces make a stop token with no source behind it, so nothing can interrupt this
    // download.
    const QImage image = obtainLogo(Logo(), site_.Url(kLogoPath), {});
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(site_.logoRequests, 1);
    // The file holds the served bytes themselves, not a re-encoded picture.
    EXPECT_EQ(ReadFile(Logo()), site_.png());
    EXPECT_EQ(FilesIn(Dir()), QStringList{QStringLiteral("logo.png")});
}

TEST_F(LogoTest, APresentLogoIsUsedWithoutANetworkAccess) {
    WriteFile(Logo(), site_.png());
    EXPECT_FALSE(obtainLogo(Logo(), site_.Url(kLogoPath), {}).isNull());
    WriteFile(Logo(), "damaged");
    // The address would give a good picture, yet the result is null: a regular file that is
    // present decides the matter, even when it cannot be decoded, and it is neither replaced nor
    // deleted.
    EXPECT_TRUE(obtainLogo(Logo(), site_.Url(kLogoPath), {}).isNull());
    EXPECT_EQ(ReadFile(Logo()), "damaged");
    EXPECT_EQ(site_.logoRequests, 0);
}

TEST_F(LogoTest, AFailedDownloadLeavesNoFile) {
    // In order: an address with no route, a complete body that is no image, a complete body
    // holding half a picture, and a body that ends before its announced length. As each must leave
    // the directory empty, the next one starts with the logo missing again.
    const char* paths[] = {"/no-such-logo.png", "/garbage.png", "/half.png", "/cut.png"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(obtainLogo(Logo(), site_.Url(path), {}).isNull());
        EXPECT_TRUE(FilesIn(Dir()).isEmpty());
    }
}

TEST_F(LogoTest, AnInterruptedDownloadLeavesNoFile) {
    // Starts as a real 1 x 1 picture, so the null check at the end proves that the worker stored a
    // null result.
    QImage image(1, 1, QImage::Format_RGB32);
    // Declared after image, which it writes by reference: if the assertion below returns early,
    // the thread's destructor requests a stop and joins while image still exists.
    std::jthread worker(
        [&](std::stop_token stop) { image = obtainLogo(Logo(), site_.Url("/stalled.png"), stop); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return site_.stalled.load(); }, 10000));
    worker.request_stop(); // the program is ending
    // Joined before the site is released: the server is still holding the connection, so it is the
    // stop request that has to end the download.
    worker.join();
    site_.Release();
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(FilesIn(Dir()).isEmpty());
}

#ifndef _WIN32
TEST_F(LogoTest, ALinkInPlaceOfTheLogoIsRemovedAndAFifoIsNotRead) {
    const std::filesystem::path elsewhere = Dir() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    WriteFile(elsewhere / "victim.png", "the user's");
    // One link dangles and the other leads to an existing file; neither may be followed for
    // reading or writing.
    for (const char* target : {"missing.png", "victim.png"}) {
        SCOPED_TRACE(target);
        std::filesystem::create_symlink(elsewhere / target, Logo());
        EXPECT_FALSE(obtainLogo(Logo(), site_.Url(kLogoPath), {}).isNull());
        // symlink_status looks at the entry itself, where status would follow a link and report
        // its target.
        EXPECT_EQ(std::filesystem::symlink_status(Logo()).type(), std::filesystem::file_type::regular);
        EXPECT_EQ(ReadFile(Logo()), site_.png());
        // Makes room for the next link, since create_symlink fails on a name already taken.
        std::filesystem::remove(Logo());
    }
    // Writing through the first link would have created this file, and writing through the second
    // would have changed victim.png.
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "missing.png"));
    EXPECT_EQ(ReadFile(elsewhere / "victim.png"), "the user's");
    // Nobody writes to the FIFO: a read of it would never end.
    ASSERT_EQ(::mkfifo(Logo().c_str(), 0600), 0);
    EXPECT_TRUE(obtainLogo(Logo(), site_.Url(kLogoPath), {}).isNull());
    // One download for each of the two links and none for the FIFO.
    EXPECT_EQ(site_.logoRequests, 2);
}
#endif

// A program whose site (and so its logo address) is the test's server.
ProgramHarness::Options OnSite(const LogoSite& site) {
    ProgramHarness::Options options;
    options.siteBaseUrl = site.Url("/");
    return options;
}

// Meant for polling: a box's image is null until the logo has reached it.
bool BothLogosShown(ProgramHarness& app) {
    return !app.find<PictureBox>(names::kNotesLogo)->image().isNull() &&
           !app.find<PictureBox>(names::kSettingsLogo)->image().isNull();
}

TEST_F(LogoTest, TheStartupWorkerShowsTheLogoOnBothTabs) {
    {
        ProgramHarness app(OnSite(site_));
        ASSERT_EVENTUALLY(BothLogosShown(app));
        // One request serves both boxes.
        EXPECT_EQ(site_.logoRequests, 1);
        EXPECT_EQ(ReadFile(app.dir() / "logo.png"), site_.png());
    }
    ProgramHarness again(OnSite(site_), [this](const std::filesystem::path& dir) {
        WriteFile(dir / "logo.png", site_.png());
    });
    ASSERT_EVENTUALLY(BothLogosShown(again));
    // Still the first program's request: site_ is shared by both runs, while the second found the
    // file its callback had put in place.
    EXPECT_EQ(site_.logoRequests, 1) << "a present logo.png is not downloaded again";
}

} // namespace
} // namespace pianta::test
