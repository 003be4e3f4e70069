/*
 * Merges changed rows as they arrive, so the bands stay in order and apart without a later sort.
 */
#include "feature/screen/row_bands.h"

#include <algorithm>

namespace screen {

void row_bands::add(row_range rows) {
    if (rows.empty()) return;
    if (!bands_.empty() && rows.first < bands_.back().first) {
        const row_range all{std::min(bands_.front().first, rows.first), std::max(bands_.back().last, rows.last)};
        bands_.assign(1, all);
        return;
    }
    // With gap 4, a band ending at row 10 takes in rows starting at 13, but not at 14.
    if (!bands_.empty() && rows.first < bands_.back().last + gap_) {
        bands_.back().last = std::max(bands_.back().last, rows.last);
        return;
    }
    if (bands_.size() >= most_) {
        bands_.front().last = rows.last;
        bands_.resize(1);
        return;
    }
    bands_.push_back(rows);
}

}  // namespace screen
