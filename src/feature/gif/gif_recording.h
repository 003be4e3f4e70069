// The run as an animated GIF (giflib), for the recorder and the kit's page.
//
// Every GIF frame carries its own colour table, since the palette moves
// while the pixels stay, and covers only the rectangle that changed since
// the frame before it, with unchanged pixels inside it transparent.
// Frames that show the same picture as the one before only lengthen it.
//
// Delays are in hundredths of a second. The display frame j of the
// recording ends at (j + 1) * 359200 / 25175000 s; a GIF frame ends at
// that time rounded to a hundredth, and its delay is the difference to
// the end of the GIF frame before, so rounding never accumulates and the
// delays add up to the recording's length rounded to a hundredth. A
// picture that would last less than `minimum_delay` hundredths gives way
// to the next one (browsers play delays of 0 or 1 as a tenth of a
// second, so the default minimum of 2 keeps them at the true pace, at
// the cost of some of the 70 frames a second).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "feature/capture/frame_capture.h"
#include "feature/capture/output_size.h"
#include "feature/gif/gif_coding.h"

struct GifFileType;

namespace gif {

struct options {
    capture::output_size size;
    int minimum_delay = 2;   // hundredths
    int plays = 0;           // how many times it plays; 0: for ever
};

class recording {
public:
    explicit recording(options o);
    ~recording();

    // Starts the GIF on `out`, which must outlive the recording (the
    // trailer goes to it as a recording left unfinished is destroyed);
    // its frames coded by `coder` (writing to `out`), or without one on
    // the calling thread. False when giflib refuses.
    bool start(byte_sink& out, std::unique_ptr<frame_coder> coder = nullptr);
    // The next display frame of the recording.
    bool add(const capture::indexed_frame& frame);
    // Writes the last picture and the trailer; the stream stays open.
    bool finish();

    uint64_t frames_written() const { return frames_written_; }
    int64_t hundredths_written() const { return written_end_; }
    // The errno of the write that failed, or 0.
    int write_errno() const { return out_ ? out_->write_errno() : 0; }

    struct rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        int width() const { return x1 - x0; }
    };
    struct image_area {
        rect source, out;
        bool keep_unchanged = false;
    };
    struct colour_codes {
        std::array<int, 256> remap;   // palette index -> code, -1 unused
        int used = 0;
        bool transparent = false;
        int transparent_code() const { return used; }
    };

private:
    static int64_t end_in_hundredths(uint64_t frames);
    bool emit_pending(int64_t end);
    bool write_image(int delay);
    image_area area_to_write(const capture::pixel_map& map) const;
    bool unchanged_at(int i) const;
    colour_codes number_colours(const image_area& a) const;
    void code_pixels(const image_area& a, const colour_codes& c);
    void fill_colour_table(const colour_codes& c, frame_job& job) const;
    bool write_loop_extension();

    options options_;
    capture::scaler scale_;
    byte_sink* out_ = nullptr;
    GifFileType* gif_ = nullptr;
    std::unique_ptr<frame_coder> coder_;
    std::unique_ptr<capture::indexed_frame> pending_;
    std::unique_ptr<capture::indexed_frame> shown_;   // what the GIF shows after its last frame
    bool have_pending_ = false;
    bool have_shown_ = false;
    uint64_t frames_added_ = 0;
    int64_t pending_start_ = 0;
    int64_t written_end_ = 0;
    uint64_t frames_written_ = 0;
    std::vector<uint8_t> codes_;   // per source pixel of the changed rectangle
};

}  // namespace gif
