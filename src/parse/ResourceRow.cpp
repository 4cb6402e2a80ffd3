/*
 * Flattens a row into cell texts, in the order of DefaultColumn and NormalColumn, by which cells
 * are read back.
 */
#include "parse/ResourceRow.h"

namespace pianta {

std::vector<std::string> DefaultListCells(const ResourceRow& row) {
    return {row.number, row.published, row.year, row.title, row.quality, row.tracks, row.size, row.link};
}

std::vector<std::string> NormalListCells(const ResourceRow& row) {
    return {row.number, row.published, row.info, row.size, row.link};
}

} // namespace pianta
