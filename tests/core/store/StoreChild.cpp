// The store in a process of its own, for the tests that kill it, limit its file size, or need another
// process to hold its database.
//
//   store_child marks DATABASE        marks a release every millisecond, printing its number after each
//   store_child lock DATABASE         holds the database locked, prints "locked", waits to be killed
//   store_child limit DATABASE BYTES  under a file-size limit: marks releases until the store tells a
//                                     fault, prints each sentence, then whether a page's marks still
//                                     come ("answered N")
//   store_child disk FOLDER BYTES     the same, with the store on a disk of BYTES mounted on FOLDER
//   store_child held DATABASE FIFO    the store thread held in a system call for ever (opening FIFO,
//                                     which nobody writes to: a file system that does not answer),
//                                     prints "held"; then a look-up in the page cache, "missed" when it
//                                     came back a miss; then the store goes and the process ends
//   store_child watch DATABASE        keeps a check of the watch list as soon as the one before is
//                                     kept, each reading ten releases no check read before and finding
//                                     them new, their sends queued; prints each check's number once kept
//   store_child watch-limit DATABASE BYTES, store_child watch-disk FOLDER BYTES
//                                     the same under a file-size limit or on a small disk, until the
//                                     store tells a fault (each sentence printed) and a while after it;
//                                     then how many of the last check's releases it has seen ("seen N")

#include "core/store/Database.h"
#include "core/store/PageCache.h"
#include "core/store/ReleaseMarks.h"
#include "core/store/Store.h"
#include "core/store/StoreWorker.h"
#include "core/store/WatchListStore.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using pianta::Store;

std::filesystem::path CacheBeside(const std::filesystem::path& database) {
    return database.parent_path() / "cache";
}

int Marks(const std::filesystem::path& database) {
    Store store({database, CacheBeside(database)});
    pianta::ReleaseMarks marks(store);
    int next = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        marks.mark("/html/" + std::to_string(next) + ".html", pianta::MarkKind::CloudPlayed);
        std::cout << next++ << std::endl;
    });
    timer.start(1);
    return QCoreApplication::exec();
}

int Lock(const std::filesystem::path& database) {
    pianta::Database db = pianta::Database::openFile(database, false);
    db.execute("PRAGMA locking_mode=EXCLUSIVE");
    db.execute("BEGIN EXCLUSIVE");
    db.execute("CREATE TABLE IF NOT EXISTS held(x); INSERT INTO held VALUES(1);");
    std::cout << "locked" << std::endl;
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Marks releases until the store tells a fault, prints each sentence it tells, then whether a page's
// marks still come ("answered N").
int MarkUntilAFault(const std::filesystem::path& database) {
    Store store({database, CacheBeside(database)});
    pianta::ReleaseMarks marks(store);
    QObject::connect(&store, &Store::problem,
                     [](const QString& sentence) { std::cout << sentence.toStdString() << std::endl; });
    int next = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        marks.mark("/html/" + std::to_string(next++) + std::string(1000, 'x'), pianta::MarkKind::Previewed);
    });
    bool told = false;
    QObject::connect(&store, &Store::problem, [&] {
        if (told) return;
        told = true;
        // Marks on for long enough that more batches fail (they must not be told again), then asks
        // for a page's marks.
        QTimer::singleShot(1500, [&] {
            timer.stop();
            std::vector<std::string> links;
            for (int i = 0; i < 50; ++i)
                links.push_back("/html/" + std::to_string(i) + std::string(1000, 'x'));
            marks.showPage(pianta::Listing::category(1), links, &store, [](pianta::ShownPage page) {
                std::cout << "answered " << page.releases.size() << std::endl;
                QCoreApplication::quit();
            });
        });
    });
    timer.start(1);
    return QCoreApplication::exec();
}

// Check number of the watch child: ten releases "/w/N/0" to "/w/N/9" (padded to linkBytes), all new,
// each queued for sending; the record's last check N seconds after 1970.
pianta::CheckResults WatchCheck(const pianta::Listing& item, int number, std::size_t linkBytes) {
    pianta::CheckResults results;
    results.item = item;
    const pianta::WatchTime at{std::chrono::seconds(number)};
    results.record = {at, at, std::nullopt, 0, {}, true};
    for (int i = 0; i < 10; ++i) {
        std::string link = "/w/" + std::to_string(number) + "/" + std::to_string(i);
        link.resize(std::max(link.size(), linkBytes), 'x');
        results.seen.push_back(link);
        pianta::Release release;
        release.link = link;
        release.title = "英雄";
        results.found.push_back(release);
        results.sends.push_back(
            {link, item.key(), pianta::SendStatus::Waiting, 0, {}, at, std::nullopt, false});
    }
    return results;
}

// Keeps watch checks (see WatchCheck) while goOn() says so, a few at a time so that the store thread is
// never idle; then calls finished with the number of the last check kept.
class WatchChecks {
  public:
    // Checks handed to the store and not answered yet, at most.
    static constexpr int kInFlight = 8;

    WatchChecks(pianta::WatchListStore& watch, std::size_t linkBytes) : watch_(watch), linkBytes_(linkBytes) {
        watch_.follow(item_);
    }
    void start(std::function<bool()> goOn, std::function<void(int)> finished) {
        goOn_ = std::move(goOn);
        finished_ = std::move(finished);
        while (inFlight_ < kInFlight)
            keepNext();
    }
    const pianta::Listing& item() const { return item_; }
    std::size_t linkBytes() const { return linkBytes_; }

  private:
    void keepNext() {
        const int number = next_++;
        ++inFlight_;
        watch_.keepCheck(WatchCheck(item_, number, linkBytes_), &receiver_,
                         [this, number](pianta::WatchCounts counts) {
                             --inFlight_;
                             if (counts.kept) std::cout << number << std::endl;
                             if (stopped_) return;
                             if (!goOn_()) {
                                 stopped_ = true;
                                 // The last kept: the checks still in flight are answered in order, after
                                 // this one.
                                 return finished_(next_ - 1);
                             }
                             keepNext();
                         });
    }

    pianta::WatchListStore& watch_;
    const pianta::Listing item_ = pianta::Listing::search("英雄");
    std::size_t linkBytes_;
    int next_ = 1;
    int inFlight_ = 0;
    bool stopped_ = false;
    QObject receiver_;
    std::function<bool()> goOn_;
    std::function<void(int)> finished_;
};

int Watch(const std::filesystem::path& database) {
    Store store({database, CacheBeside(database)});
    pianta::WatchListStore watch(store);
    WatchChecks checks(watch, 0);
    checks.start([] { return true; }, [](int) {});
    return QCoreApplication::exec();
}

// Watch checks until the store tells a fault, and 1.5 s more (no fault is told again); then how many of
// the last check's releases, and of one no check read, the watch list has seen.
int WatchUntilAFault(const std::filesystem::path& database) {
    Store store({database, CacheBeside(database)});
    pianta::WatchListStore watch(store);
    std::optional<std::chrono::steady_clock::time_point> toldAt;
    QObject::connect(&store, &Store::problem, [&](const QString& sentence) {
        std::cout << sentence.toStdString() << std::endl;
        if (!toldAt) toldAt = std::chrono::steady_clock::now();
    });
    WatchChecks checks(watch, 1000);
    checks.start(
        [&] {
            return !toldAt || std::chrono::steady_clock::now() - *toldAt < std::chrono::milliseconds(1500);
        },
        [&](int last) {
            std::vector<std::string> links = WatchCheck(checks.item(), last, checks.linkBytes()).seen;
            links.push_back("/w/never-read");
            watch.seenAmong(checks.item(), links, &store, [](std::optional<std::vector<bool>> seen) {
                std::cout << "seen " << (seen ? std::count(seen->begin(), seen->end(), true) : -1)
                          << std::endl;
                QCoreApplication::quit();
            });
        });
    return QCoreApplication::exec();
}

#ifndef _WIN32
// Holds the store thread in open() of a FIFO nobody writes to, looks a page up and ends.
int Held(const std::filesystem::path& database, const std::filesystem::path& fifo) {
    auto store = std::make_unique<Store>(pianta::StoreLocation{database, CacheBeside(database)});
    pianta::PageCache pages(*store);
    store->post(pianta::StoreArea::Pages, [fifo](pianta::StoreWorker&) {
        std::cout << "held" << std::endl;
        ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC); // never returns: no writer comes
    });
    QObject receiver;
    pages.lookUp("http://site.test/list.php?page=2", std::chrono::seconds(600), &receiver,
                 [&](std::optional<pianta::CachedPage> page) {
                     if (!page) std::cout << "missed" << std::endl;
                     QCoreApplication::quit();
                 });
    const int status = QCoreApplication::exec();
    store.reset();
    std::cout << "ended" << std::endl;
    return status;
}

// Exit status when the system gives the child no mount namespace of its own (the test then skips).
constexpr int kNoPrivateMounts = 77;

// A file-size limit (ulimit -f); a write past it fails instead of ending the process, as in the program.
bool LimitFileSize(const std::string& bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = std::stoull(bytes);
    const rlimit limits{limit, limit};
    return setrlimit(RLIMIT_FSIZE, &limits) == 0;
}

// A small disk that only this process sees, mounted on folder. Before any thread starts.
bool MountSmallDisk(const std::filesystem::path& folder, const std::string& bytes) {
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + bytes).c_str()) == 0;
}
#endif

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string mode = argv[1];
    const std::filesystem::path path = argv[2];
#ifndef _WIN32
    if ((mode == "limit" || mode == "watch-limit") && argc == 4 && !LimitFileSize(argv[3])) return 3;
    if ((mode == "disk" || mode == "watch-disk") && argc == 4 && !MountSmallDisk(path, argv[3]))
        return kNoPrivateMounts;
#endif
    QCoreApplication app(argc, argv);
    if (mode == "marks") return Marks(path);
    if (mode == "lock") return Lock(path);
    if (mode == "limit" && argc == 4) return MarkUntilAFault(path);
    if (mode == "disk" && argc == 4) return MarkUntilAFault(path / "state" / "pianta.db");
    if (mode == "watch") return Watch(path);
    if (mode == "watch-limit" && argc == 4) return WatchUntilAFault(path);
    if (mode == "watch-disk" && argc == 4) return WatchUntilAFault(path / "state" / "pianta.db");
#ifndef _WIN32
    if (mode == "held" && argc == 4) return Held(path, argv[3]);
#endif
    return 2;
}
