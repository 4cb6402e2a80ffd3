#pragma once
// The detail page of one row on show, for the context menu, the main action and the preview: how its
// load stands (for the status bar, with the load's own time), its links kept in the model's row, then
// the asker's answer. One row at a time: a newer request replaces one not yet answered, and a new page
// in the model drops it. Nothing loads while a list loads.

#include "browse/details/DetailLoader.h"
#include "browse/listing/ListStatus.h"
#include "core/async/Clock.h"
#include "core/site/SiteAddresses.h"

#include <QObject>

#include <functional>
#include <memory>

namespace pianta {

class BrowseController;
class ReleaseModel;

class RowDetail : public QObject {
    Q_OBJECT

  public:
    // What the row's detail page gave, for the row it was asked for while that page is still on show.
    using Answer = std::function<void(int row, const DetailLoader::Detail& detail)>;

    RowDetail(DetailLoader& loader, ReleaseModel& model, const BrowseController& controller,
              SiteAddresses site, Clock& clock, QObject* parent = nullptr);

    void load(int row, Answer answer);

  signals:
    // How the load stands: Loading, then Done, or Failed with why; elapsed: the load's own time once it
    // has ended ("0.25秒").
    void loadChanged(pianta::LoadState state, const QString& failure, const QString& elapsed);

  private:
    DetailLoader& loader_;
    ReleaseModel& model_;
    const BrowseController& controller_;
    SiteAddresses site_;
    Clock& clock_;
    // The context of the latest request: replaced, it drops the older request.
    std::unique_ptr<QObject> request_;
};

} // namespace pianta
