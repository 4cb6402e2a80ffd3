/*
 * Connects two controller signals to the checker, which is also the context object: Qt drops the
 * connections when either object is destroyed, so the captured references are not used after that.
 */
#include "browse/watch/FollowBrowsing.h"

#include "browse/listing/BrowseController.h"
#include "browse/watch/WatchChecker.h"

namespace pianta {

void followBrowsing(WatchChecker& checker, BrowseController& controller) {
    QObject::connect(&controller, &BrowseController::siteAsked, &checker,
                     [&checker](ListingKind kind) { checker.userRequested(kind); });
    QObject::connect(&controller, &BrowseController::navigationChanged, &checker, [&checker, &controller] {
        checker.setUserLoading(controller.activity() == BrowseController::Activity::LoadingList);
    });
}

} // namespace pianta
