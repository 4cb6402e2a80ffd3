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

#include "core/store/Database.h"
#include "core/store/PageCache.h"
#include "core/store/ReleaseMarks.h"
#include "core/store/Store.h"
#include "core/store/StoreWorker.h"

#include <QCoreApplication>
#include <QTimer>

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
    if (mode == "limit" && argc == 4 && !LimitFileSize(argv[3])) return 3;
    if (mode == "disk" && argc == 4 && !MountSmallDisk(path, argv[3])) return kNoPrivateMounts;
#endif
    QCoreApplication app(argc, argv);
    if (mode == "marks") return Marks(path);
    if (mode == "lock") return Lock(path);
    if (mode == "limit" && argc == 4) return MarkUntilAFault(path);
    if (mode == "disk" && argc == 4) return MarkUntilAFault(path / "state" / "pianta.db");
#ifndef _WIN32
    if (mode == "held" && argc == 4) return Held(path, argv[3]);
#endif
    return 2;
}
