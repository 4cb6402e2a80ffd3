#include "gui/shell/PosterPreview.h"

#include "browse/details/PosterLoader.h"
#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseMarking.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "gui/browse/StatusBar.h"
#include "gui/images/PosterPictures.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/results/ResultArea.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/RowActions.h"
#include "gui/shell/WindowOpacity.h"

namespace pianta {

PosterPreview::PosterPreview(PreviewWindow& preview, MainWindow& window, RowActions& rowActions,
                             PosterLoader& posters, ReleaseModel& model, ReleaseMarking& marking,
                             const BrowseController& controller, WindowOpacity& opacity, Settings& settings,
                             bool placesWindows)
    : preview_(preview), window_(window), rowActions_(rowActions), posters_(posters), model_(model),
      marking_(marking), opacity_(opacity), settings_(settings), placesWindows_(placesWindows) {
    connect(&window, &MainWindow::moved, this, [this] {
        if (preview_.isOpen()) place();
    });
    connect(&controller, &BrowseController::categoryChosen, &preview, &PreviewWindow::closePreview);
    // A click on a row: its poster, when the preview is on.
    connect(&window.results(), &ResultArea::rowClicked, this, [this](int row) {
        if (settings_.value(setting::PreviewMode)) show(row);
    });
    // Space on a row shows its poster, or hides the poster on show; the main action 预览 shows it.
    connect(&window.results(), &ResultArea::posterToggleRequested, this, [this](int row) {
        if (preview_.isOpen()) return preview_.closePreview();
        show(row);
    });
    connect(&rowActions, &RowActions::previewRequested, this, &PosterPreview::show);
    connect(&settings, &Settings::changed, this, [this](SettingId id) {
        if (id == SettingId::PreviewMode && !settings_.value(setting::PreviewMode)) preview_.closePreview();
    });
}

void PosterPreview::show(int row) {
    rowActions_.rowDetail().load(row, [this](int row, const DetailLoader::Detail& detail) {
        preview_.open(model_.caption(row));
        place();
        opacity_.apply();
        // A detail page that failed has said so in the status bar; its preview stays empty.
        if (!detail.failure.isEmpty()) return preview_.setPoster({});
        marking_.record(row, MarkKind::Previewed);
        posters_.request(detail.links.posterUrl, &preview_, [this](const PosterLoader::Poster& poster) {
            if (!preview_.isOpen()) return;
            preview_.setPoster(PosterPictures::imageOf(poster.picture));
            if (!poster.failure.isEmpty())
                window_.statusBar().showReleaseLoad(LoadState::Failed, poster.failure);
        });
    });
}

void PosterPreview::place() {
    // A panel of the main window lies where its layout puts it.
    if (!placesWindows_) return;
    const ResultArea& lists = window_.results();
    preview_.placeBeside(window_, QRect(lists.mapTo(&window_, QPoint(0, 0)), lists.size()));
}

} // namespace pianta
