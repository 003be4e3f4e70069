// The VGA's picture as a host last showed it, kept so that the next
// picture's changed rows can be told: only those need scaling again and
// handing to the display. Shared by every host that shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/scan_out.h"

namespace screen {

class shown_picture {
public:
    int width() const { return w_; }
    int height() const { return h_; }
    const uint32_t* pixels() const { return pixels_.data(); }
    bool same_size(const pc::screen_image& image) const { return image.width == w_ && image.height == h_; }

    // Takes `image` as shown. False when its size is not the last
    // picture's: then all of it is new. Otherwise true, with changed(row)
    // called for every row that differed.
    template <class F>
    bool take(const pc::screen_image& image, F&& changed) {
        if (!same_size(image)) {
            take_whole(image);
            return false;
        }
        for (int r = 0; r < h_; ++r) {
            if (take_row(image, r)) changed(r);
        }
        return true;
    }

    // Takes rows [first, last) of `image`, of this picture's size, as
    // changed without comparing them.
    void take_rows(const pc::screen_image& image, int first, int last);

private:
    void take_whole(const pc::screen_image& image);
    bool take_row(const pc::screen_image& image, int row);   // false: it was the same

    std::vector<uint32_t> pixels_;
    int w_ = 0, h_ = 0;
};

}  // namespace screen
