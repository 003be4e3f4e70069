// The picture sharply scaled for one output (a window, a texture, a
// canvas): its plan and scaler, made again whenever the picture's size or
// the output's changes, and the picture's rows not scaled since they
// changed. A new plan takes the whole picture.
#pragma once

#include <cstdint>
#include <span>

#include "feature/screen/row_bands.h"
#include "feature/screen/scaling_plan.h"
#include "feature/screen/sharp_scaler.h"

namespace screen {

class scaled_picture {
public:
    // `pending` gathers the changed rows into the bands take() works by.
    explicit scaled_picture(row_bands pending = row_bands()) : pending_(pending) {}

    // Plans a picture of `source_w` x `source_h` for an output of `out_w`
    // x `out_h`; true when the plan is new (unless refit() was called,
    // only after a change of size): every row is pending then.
    bool fit(int source_w, int source_h, int out_w, int out_h);
    // The output's contents were lost: the next fit() plans anew.
    void refit() { fitted_ = false; }

    // Rows of the picture that changed.
    void changed(std::span<const row_range> rows) { pending_.add(rows); }
    const row_bands& pending() const { return pending_; }

    // Scales every pending row of `source` (the whole picture,
    // 0x00RRGGBB) into `image` (width() a row, height() rows) as one band
    // and returns the image rows remade.
    row_range scale(const uint32_t* source, uint32_t* image);
    // Takes the pending rows of `source` band by band (sharp_scaler::take)
    // and calls `made(image_rows)` for each band's image rows, which
    // scaler().image_row() gives until the next band.
    template <class F>
    void take(const uint32_t* source, F&& made) {
        for (const row_range& band : pending_.bands()) {
            const row_range rows = scaler_.take(source, band);
            if (!rows.empty()) made(rows);
        }
        pending_.clear();
    }

    const sharp_scaler& scaler() const { return scaler_; }
    const scaling_plan& plan() const { return plan_; }
    const rect& target() const { return plan_.target; }
    int width() const { return scaler_.width(); }
    int height() const { return scaler_.height(); }

private:
    sharp_scaler scaler_;
    scaling_plan plan_;
    row_bands pending_;
    int source_w_ = 0, source_h_ = 0, out_w_ = 0, out_h_ = 0;
    bool fitted_ = false;
};

}  // namespace screen
