// The records the store keeps of the last place, read back from whatever the file holds: each view's
// column choices and sort, the listing's key, the window's frame. What reads back is in range, and
// what is written of it reads back the same.
#include "FuzzInput.h"

#include "browse/releases/ReleaseColumns.h"
#include "core/rules/WindowPlacement.h"
#include "core/store/LastPlace.h"
#include "core/store/Listing.h"

using namespace pianta;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const ReleaseView view = input.take<std::uint8_t>() % 2 ? ReleaseView::Split : ReleaseView::WholeName;
    const std::string_view columns = input.field();
    const std::string_view sort = input.field();
    const std::string_view listing = input.field();
    const std::string_view frame = input.field();

    const QByteArray columnBytes(columns.data(), static_cast<qsizetype>(columns.size()));
    const std::vector<int> choices = columnChoicesFrom(view, columnBytes);
    if (!choices.empty()) {
        require(choices.size() == releaseColumns(view).size());
        for (const int choice : choices)
            require(choice >= -1);
        require(columnChoicesFrom(view, columnChoicesText(choices)) == choices);
    }

    const std::optional<ViewLayout> layout =
        viewLayoutFrom(columnBytes, QByteArray(sort.data(), static_cast<qsizetype>(sort.size())));
    require(layout.has_value());
    require(layout->sortColumn >= -1);
    require(layout->sortOrder == Qt::AscendingOrder || layout->sortOrder == Qt::DescendingOrder);

    if (const std::optional<Listing> read = Listing::fromKey(listing))
        require(Listing::fromKey(read->key()) == read);

    if (const std::optional<SavedFrame> saved = savedFrameFrom(frame)) {
        require(!saved->place.isEmpty());
        require(savedFrameFrom(savedFrameText(*saved)) == saved);
    }
    return 0;
}
