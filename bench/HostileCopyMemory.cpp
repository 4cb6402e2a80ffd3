// A bulk copy (Ctrl+A, Ctrl+C) over a hostile page's rows, each release's magnet link tens of KB long:
// the time to its end, the resident set above the program before the copy at its highest and what
// stays after it, the longest the UI thread was held, and what the cache folder grew by. The demo site
// runs in a child process, so that its pages are not counted. Linux (/proc/self/status, clear_refs).
//   hostile_copy_memory [ROWS [MAGNET_BYTES]]   (default 2000 rows of 80,000 bytes)

#include "BenchProgram.h"
#include "MemoryScenarios.h"
#include "WindowBench.h"

#include "browse/bulk/BulkLinkJob.h"
#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/DataLocation.h"
#include "core/site/ForumAddresses.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/RowActions.h"
#include "gui/widgets/Look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace pianta;
using bench::statusKiB;

// Ten minutes for any wait here, since a load or copy of this size can outlast the default limit.
// False means the time ran out before done() held.
bool processEventsUntil(const std::function<bool()>& done) {
    return bench::processEventsUntil(done, std::chrono::seconds(600));
}

// The regular files below the folder at any depth. A folder that does not exist counts as 0: the
// iterator reports through error instead of throwing, and the loop never begins.
std::uintmax_t folderBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator at(folder, error), end; !error && at != end;
         at.increment(error))
        if (at->is_regular_file(error)) bytes += at->file_size(error);
    return bytes;
}

double mib(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

} // namespace

// Settles the program on the loaded page, takes baselines, runs one copy and prints the
// differences. An early return destroys site, and QProcess kills its child then.
int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::stoi(argv[1]) : 2000;
    const int magnetBytes = argc > 2 ? std::stoi(argv[2]) : 80000;
    // Has to be set before QApplication, whose constructor picks the platform plugin. A platform
    // already named in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(baseFont());

    QProcess site;
    site.start(QStringLiteral(PIANTA_DEMO_SITE), {QStringLiteral("--port"), QStringLiteral("0")});
    if (!site.waitForStarted() || !site.waitForReadyRead(10000))
        return std::fputs("no demo site\n", stderr), 1;
    // The child's first output line is its address. It has to end in a slash, as the page's path
    // is appended to it directly.
    const std::string base = site.readLine().trimmed().toStdString();

    QTemporaryDir directory;
    const std::filesystem::path folder = directory.path().toStdString();
    bench::QuietDesktop desktop;
    ProgramOptions options = bench::programOptionsIn(folder, desktop);
    options.siteBaseUrl = base;
    options.logoUrl = base + std::string(kLogoPath);
    options.forumHomeUrl = base;
    options.step = std::chrono::milliseconds(1);
    options.storeFile = folder / kStoreFileName;
    options.cacheFolder = folder / kPortableCacheFolderName;
    int status = 0;
    {
        // Declared in a block of its own, so that the program is gone before the site it talks to
        // is stopped, while the desktop and folder it uses still exist.
        Program program(std::move(options));
        if (!program.start()) return 1;
        program.window()
            .findChild<QAbstractButton*>(QString::fromUtf8(names::kExplanationCloseButton))
            ->click();
        auto* box = program.window().findChild<QComboBox*>(QString::fromUtf8(names::kCategoryBox));
        BrowseController& controller = program.controller();
        if (!processEventsUntil([&] { return box->isEnabled(); })) return 1;
        // Opened past the category box, with -1 where a category's index goes. By default the page
        // has 2000 links of 80,000 bytes, 160 MB or about 153 MiB of link text if all were held
        // once.
        controller.openListing({ListingKind::Category,
                                base + "fault/long-magnets?rows=" + std::to_string(rows) +
                                    "&bytes=" + std::to_string(magnetBytes),
                                -1,
                                {}});
        if (!processEventsUntil([&] {
                // Idle alone would also hold after a failed load; the exact row count tells the
                // two apart.
                return controller.activity() == BrowseController::Activity::Idle &&
                       program.model().rowCount() == rows;
            }))
            return std::fputs("the hostile page did not load\n", stderr), 1;
        // The store's first batches committed.
        QThread::msleep(1000);
        // Delivers what the worker threads posted to this thread while it slept, so that it does
        // not fall into the measured part.
        QCoreApplication::processEvents();

        const std::uintmax_t cacheBefore = folderBytes(folder / kPortableCacheFolderName);
        const long before = statusKiB("VmRSS");
        // Without this VmHWM would still hold the page load's peak, and the copy's own could not
        // be told from it.
        bench::resetPeakMemory();
        QElapsedTimer sinceTick;
        qint64 longestStall = 0;
        QTimer tick;
        tick.setInterval(1);
        // The gap between two ticks is how long the event loop was kept from running: a handler
        // that takes 40 ms shows as a gap of about 40, against 1 when idle.
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
        std::vector<int> all(static_cast<std::size_t>(rows));
        std::iota(all.begin(), all.end(), 0);
        BulkLinkJob& bulk = program.rowActions().bulkLinks();
        QElapsedTimer copy;
        copy.start();
        // Started before the first tick, because restart() needs a running timer, and before
        // bulk.start(), so that the work done inside that call counts as a hold too.
        sinceTick.start();
        tick.start();
        bulk.start(all, LinkKind::Magnet);
        if (!processEventsUntil([&] { return !bulk.running(); }))
            return std::fputs("the copy did not end\n", stderr), 1;
        // Read before the settling below, whose 50 ms are not the copy's.
        const qint64 copyMs = copy.elapsed();
        // A few more ticks, which count a hold at the copy's very end.
        QElapsedTimer settle;
        settle.start();
        processEventsUntil([&] { return settle.elapsed() > 50; });
        tick.stop();
        const long peak = statusKiB("VmHWM");
        // The batch delay, then what stays.
        QThread::msleep(1500);
        QCoreApplication::processEvents();
        const long after = statusKiB("VmRSS");
        const std::uintmax_t cacheAfter = folderBytes(folder / kPortableCacheFolderName);
        std::printf("%d rows of %d-byte magnet links: copy %.2f s, peak +%.0f MiB, kept +%.0f MiB, "
                    "UI thread held %lld ms at most, cache folder +%.1f MB\n",
                    rows, magnetBytes, static_cast<double>(copyMs) / 1000.0, mib(peak - before),
                    mib(after - before), static_cast<long long>(longestStall),
                    static_cast<double>(cacheAfter - cacheBefore) / 1e6);
        program.exit();
    }
    site.terminate();
    site.waitForFinished();
    return status;
}
