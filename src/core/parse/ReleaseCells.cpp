/*
 * Turns parsed releases into rows of display text. pageCells numbers the releases and hands each
 * to releaseCells, which picks the columns for the view and sends the tag columns through the cell
 * helpers; other fields are copied unchanged.
 */
#include "core/parse/ReleaseCells.h"

#include "core/parse/CleaningTables.h"
#include "core/parse/WholeTokens.h"

namespace pianta {

std::string qualityCell(std::string_view quality, bool translate) {
    return translate ? translateQualityTags(quality, qualityTranslation()) : std::string(quality);
}

std::string tracksCell(std::string_view tracks, bool translate) {
    // Both settings replace tokens here; translate only chooses the table.
    return replaceWholeTokens(std::string(tracks), translate ? trackTranslation() : trackTidying());
}

std::string nameCell(std::string_view name, bool translate) {
    if (!translate) return std::string(name);
    // The name table runs first, so the quality pass sees its output; swapping them could change
    // which tokens match.
    return translateQualityTags(replaceWholeTokens(std::string(name), nameTranslation()),
                                qualityTranslation());
}

std::vector<std::string> releaseCells(const Release& release, int number, ReleaseView view, bool translate) {
    // Cells are told apart by position alone, five here and eight below.
    if (view == ReleaseView::WholeName)
        return {std::to_string(number), release.published, nameCell(release.name, translate), release.size,
                release.link};
    return {std::to_string(number),
            release.published,
            release.year,
            release.title,
            qualityCell(release.quality, translate),
            tracksCell(release.tracks, translate),
            release.size,
            release.link};
}

std::vector<std::vector<std::string>> pageCells(const ListPage& page, bool translate) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(page.releases.size());
    // Incremented before use, so numbering starts at 1 on each call.
    int number = 0;
    for (const Release& release : page.releases)
        rows.push_back(releaseCells(release, ++number, page.view, translate));
    return rows;
}

} // namespace pianta
