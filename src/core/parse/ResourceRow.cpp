/*
 * Lays a row's fields out as cells in the order of DefaultColumn and NormalColumn, so a column's
 * value is its cell's index.
 */
#include "core/parse/ResourceRow.h"

namespace pianta {

std::vector<std::string> defaultListCells(const ResourceRow& row) {
    return {row.number, row.published, row.year, row.title, row.quality, row.tracks, row.size, row.link};
}

std::vector<std::string> normalListCells(const ResourceRow& row) {
    return {row.number, row.published, row.info, row.size, row.link};
}

} // namespace pianta
