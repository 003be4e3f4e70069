/*
 * Replans when a size changed or a refit is due, and scales the pending rows in one pass.
 */
#include "feature/screen/scaled_picture.h"

namespace screen {

bool scaled_picture::fit(int source_w, int source_h, int out_w, int out_h) {
    if (fitted_ && source_w == source_w_ && source_h == source_h_ && out_w == out_w_ && out_h == out_h_)
        return false;
    plan_ = plan_scaling(source_w, source_h, out_w, out_h);
    scaler_.prepare(source_w, source_h, plan_);
    source_w_ = source_w;
    source_h_ = source_h;
    out_w_ = out_w;
    out_h_ = out_h;
    fitted_ = true;
    // Rows pending from the old size could lie beyond the new height.
    pending_.clear();
    pending_.add({0, source_h});
    return true;
}

row_range scaled_picture::scale(const uint32_t* source, uint32_t* image) {
    if (pending_.empty()) return {};
    // Bands 0-10 and 50-60 go as rows 0-60, the unchanged ones between included.
    const row_range rows = scaler_.scale(source, pending_.hull(), image);
    pending_.clear();
    return rows;
}

}  // namespace screen
