// Rows of a picture, and the changed ones gathered into bands.
//
// Every host hands a display only what changed, in a few bands of rows in
// order: each band handed over costs a request of its own (a rectangle to
// the window system, an upload to a texture or a canvas), while the rows
// inside a band are cheap. So rows close together join one band, and a
// picture changing all over (more bands than a display takes gladly) is
// taken as one band from its first changed row to its last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace screen {

// Rows [first, last).
struct row_range {
    int first = 0, last = 0;
    bool empty() const { return first >= last; }
    bool operator==(const row_range&) const = default;
};

class row_bands {
public:
    // Rows fewer than `gap` apart join one band (gap 1: only rows that
    // touch); more than `most` bands become one.
    explicit row_bands(int gap = 4, size_t most = 8) : gap_(gap), most_(most) {}

    // Rows that changed. Rows before the last band's end (rows still
    // waiting from an earlier picture) merge every band into one.
    void add(row_range rows);
    void add(std::span<const row_range> rows) {
        for (const row_range& r : rows) add(r);
    }
    void clear() { bands_.clear(); }

    bool empty() const { return bands_.empty(); }
    std::span<const row_range> bands() const { return bands_; }
    // One band over them all; empty when there are none.
    row_range hull() const { return empty() ? row_range{} : row_range{bands_.front().first, bands_.back().last}; }

private:
    int gap_;
    size_t most_;
    std::vector<row_range> bands_;
};

// Exact runs of changed rows, however many: for rows that must be worked
// one by one, not gathered for a display.
inline row_bands row_runs() { return row_bands(1, SIZE_MAX); }

}  // namespace screen
