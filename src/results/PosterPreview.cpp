#include "results/PosterPreview.h"

#include "results/ListLayout.h"
#include "core/net/HttpClient.h"
#include "platform/UiWait.h"
#include "results/DetailFetch.h"
#include "results/PageFetcher.h"
#include "results/PosterImage.h"
#include "core/rules/PreviewPlacement.h"

#include <QPixmap>
#include <QScreen>

namespace pianta {
namespace {

// The poster at address, downloaded while the window waits without freezing; null on any failure.
QImage DownloadPoster(ProgramContext& program, const std::string& address) {
    if (address.empty()) return {};
    QImage poster;
    RunWhileUiWaits(
        [&poster, &address](std::stop_token stop) {
            const HttpResponse response = httpGet(address, stop);
            if (response.ok && !response.truncated) poster = DecodePoster(response.body);
        },
        [&program] { return ProgramEnding(program); });
    return poster;
}

QString Caption(ProgramContext& program, QTreeWidget* list) {
    if (list != program.ui.超级列表框_普通) return QString::fromStdString(program.state.PreviewCaption);
    const QTreeWidgetItem* row = list->currentItem();
    return row ? row->text(static_cast<int>(NormalColumn::Info)) : QString();
}

} // namespace

PosterPreview::PosterPreview(ProgramContext& program) : program_(program) {
    for (QTreeWidget* list : {program.ui.超级列表框_默认, program.ui.超级列表框_普通})
        QObject::connect(list, &QTreeWidget::itemClicked, program.ui.主窗口, [this, list](QTreeWidgetItem*, int) {
            // itemClicked answers the left button only; the right button opens the context menu.
            ShowPreview(list);
        });
}

void PosterPreview::ShowPreview(QTreeWidget* list) {
    if (program_.state.PreviewMode == "1") {
        if (FetchDetail(program_) != DetailFetchEnd::Done) return;
        PreviewWindow* preview = program_.ui.预览窗口;
        preview->Open();
        preview->setWindowTitle(Caption(program_, list));
        const QImage poster = DownloadPoster(program_, program_.state.PosterUrl);
        if (ProgramEnding(program_)) return;
        preview->Picture()->setPixmap(poster.isNull() ? QPixmap()
                                                      : QPixmap::fromImage(poster.scaled(
                                                            preview->Picture()->size(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation)));
        // Level with the main window, then beside it; where neither side fits it keeps its left edge.
        PlaceBesideMainWindow(preview->frameGeometry().left());
    }
    program_.actions.LoadTransparency();
}

void PosterPreview::FollowMainWindow() {
    // The preview first takes the main window's corner, then goes beside it where the screen allows.
    if (program_.ui.预览窗口->IsOpen()) PlaceBesideMainWindow(program_.ui.主窗口->frameGeometry().left());
}

void PosterPreview::PlaceBesideMainWindow(int startLeft) {
    PreviewWindow* preview = program_.ui.预览窗口;
    const QWidget* main = program_.ui.主窗口;
    const QRect mainFrame = main->frameGeometry();
    const QScreen* screen = main->screen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    const int left =
        placePreview(screenWidth, mainFrame.left(), mainFrame.width(), startLeft, preview->frameGeometry().width());
    preview->move(left, mainFrame.top());
}

} // namespace pianta
