/*
 * Turns a run of frames into an animated GIF whose images cover only what changed. A picture's
 * delay is unknown until a different one follows, so add keeps one picture pending and
 * emit_pending writes it once its end is known. write_image crops it against the picture shown
 * last, gives it a colour table of its own and hands the job to the encoder. start must come
 * before add, and finish last, since it writes the pending picture and waits for the encoder.
 */
#include "hosts/recorder/gif_recording.h"

#include <gif_lib.h>

#include <array>
#include <cstdio>

#include "pc/vga_timing.h"

namespace recorder {

namespace {

// x1 and y1 are exclusive: a rectangle of one pixel is {0, 0, 1, 1}.
struct rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    int width() const { return x1 - x0; }
};

int write_to_stream(GifFileType* gif, const GifByteType* bytes, int count) {
    return static_cast<int>(std::fwrite(bytes, 1, static_cast<size_t>(count), static_cast<FILE*>(gif->UserData)));
}

// The smallest rectangle holding every pixel whose colour differs.
rect changed_area(const indexed_frame& before, const indexed_frame& now) {
    // Starts inside out, so the first difference sets all four edges and equal frames leave it
    // empty. Both frames must have the same size.
    rect r{now.width, now.height, 0, 0};
    for (int y = 0; y < now.height; ++y) {
        const int row = y * now.width;
        int first = -1, last = -1;
        for (int x = 0; x < now.width; ++x)
            if (before.colour_at(row + x) != now.colour_at(row + x)) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        if (y < r.y0) r.y0 = y;
        r.y1 = y + 1;
        if (first < r.x0) r.x0 = first;
        if (last + 1 > r.x1) r.x1 = last + 1;
    }
    return r;
}

int table_size_for(int colours) {
    // GIF colour tables hold a power of two entries, at least 2: 5 colours need 8.
    int size = 2;
    while (size < colours) size *= 2;
    return size;
}

}  // namespace

gif_recording::gif_recording(gif_options options)
    : options_(options),
      scale_(options.size),
      pending_(std::make_unique<indexed_frame>()),
      shown_(std::make_unique<indexed_frame>()) {}

gif_recording::~gif_recording() {
    encoder_.reset();
    if (gif_) EGifCloseFile(gif_, nullptr);
}

int64_t gif_recording::end_in_hundredths(uint64_t frames) {
    // Adding half the divisor rounds to the nearest hundredth. At a rate of 70/1, 3 frames give
    // (600 + 70) / 140 = 4 and 4 frames give (800 + 70) / 140 = 6. Delays are differences of such
    // totals, so rounding errors do not add up.
    const uint64_t numerator = frames * pc::frame_rate_denominator * 100 * 2 + pc::frame_rate_numerator;
    return static_cast<int64_t>(numerator / (2 * pc::frame_rate_numerator));
}

bool gif_recording::start(FILE* stream) {
    int error = 0;
    gif_ = EGifOpen(stream, write_to_stream, &error);
    if (!gif_) return false;
    // Extensions belong to GIF89a, and the version has to be chosen before EGifPutScreenDesc
    // writes the header.
    EGifSetGifVersion(gif_, true);
    encoder_ = std::make_unique<gif_encoder>(stream, options_.threads);
    if (EGifPutScreenDesc(gif_, options_.size.width(), options_.size.height(), 8, 0, nullptr) != GIF_OK) return false;
    return write_loop_extension();
}

bool gif_recording::write_loop_extension() {
    const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The count goes low byte first: 300 loops become 44, 1.
    const GifByteType loop[] = {1, static_cast<GifByteType>(options_.loops & 0xFF),
                                static_cast<GifByteType>(options_.loops >> 8)};
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif_, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(gif_, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif_) == GIF_OK;
}

bool gif_recording::add(const indexed_frame& frame) {
    const uint64_t index = frames_added_++;
    if (!have_pending_) {
        copy_frame(frame, *pending_);
        have_pending_ = true;
        pending_start_ = written_end_;
        return true;
    }
    if (same_picture(frame, *pending_)) return true;
    const int64_t boundary = end_in_hundredths(index);
    // A picture shown too briefly is dropped and its successor takes over its start. With a
    // minimum of 2 and a start of 10, a change at 11 only replaces it; the next change, at 13,
    // writes the replacement with a delay of 3.
    if (boundary - pending_start_ >= options_.minimum_delay && !emit_pending(boundary)) return false;
    copy_frame(frame, *pending_);
    return true;
}

bool gif_recording::emit_pending(int64_t end) {
    if (!write_image(static_cast<int>(end - pending_start_))) return false;
    written_end_ = end;
    pending_start_ = end;
    return true;
}

bool gif_recording::finish() {
    if (!gif_) return false;
    if (have_pending_ && !emit_pending(end_in_hundredths(frames_added_))) return false;
    have_pending_ = false;
    // The close writes the GIF's trailer, so every image has to be in the stream first.
    if (!encoder_->drain()) return false;
    int error = 0;
    const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
    gif_ = nullptr;
    return closed;
}

bool gif_recording::write_image(int delay) {
    const indexed_frame& now = *pending_;
    const pixel_map& map = scale_.map_for(now.width, now.height);
    const bool incremental = have_shown_ && shown_->width == now.width && shown_->height == now.height;
    rect source = incremental ? changed_area(*shown_, now) : rect{0, 0, now.width, now.height};
    rect out{first_output_at(map.column, source.x0), first_output_at(map.row, source.y0),
             first_output_at(map.column, source.x1), first_output_at(map.row, source.y1)};
    bool keep_unchanged = incremental;
    if (source.empty() || out.empty()) {
        // Nothing visible changed: one pixel redrawn as it is carries the delay.
        source = {0, 0, 1, 1};
        out = {0, 0, 1, 1};
        keep_unchanged = false;
    }

    // Number the colours the changed pixels use, in order of appearance.
    std::array<int, 256> remap;
    remap.fill(-1);
    int used = 0;
    bool any_unchanged = false;
    const int width = source.width();
    codes_.resize(static_cast<size_t>(width * (source.y1 - source.y0)));
    for (int y = source.y0; y < source.y1; ++y)
        for (int x = source.x0; x < source.x1; ++x) {
            const int i = y * now.width + x;
            if (keep_unchanged && shown_->colour_at(i) == now.colour_at(i)) {
                any_unchanged = true;
                continue;
            }
            const uint8_t index = now.pixels[static_cast<size_t>(i)];
            if (remap[index] < 0) remap[index] = used++;
        }
    // The transparent code needs a free place in the table. With all 256 taken, unchanged pixels
    // are written in their own colours; every index has a code by then, so the fallback to 0 below
    // is not reached.
    const bool transparent = any_unchanged && used < 256;
    const int transparent_code = used;
    for (int y = source.y0; y < source.y1; ++y)
        for (int x = source.x0; x < source.x1; ++x) {
            const int i = y * now.width + x;
            const uint8_t index = now.pixels[static_cast<size_t>(i)];
            const bool unchanged = transparent && shown_->colour_at(i) == now.colour_at(i);
            codes_[static_cast<size_t>((y - source.y0) * width + (x - source.x0))] =
                static_cast<uint8_t>(unchanged ? transparent_code : remap[index] < 0 ? 0 : remap[index]);
        }

    auto job = std::make_unique<gif_frame_job>();
    job->left = out.x0;
    job->top = out.y0;
    job->width = out.width();
    job->height = out.y1 - out.y0;
    job->source_left = source.x0;
    job->source_top = source.y0;
    job->source_width = width;
    // Only a pointer is kept, and a worker may code the job after this method has returned, so the
    // map must outlive it.
    job->map = &map;
    // The transparent code counts too: with 4 colours it makes 5, so the table gets 8 entries.
    job->table_size = table_size_for(used + (transparent ? 1 : 0));
    job->table.assign(static_cast<size_t>(job->table_size) * 3, 0);
    for (int index = 0; index < 256; ++index) {
        if (remap[index] < 0) continue;
        const pc::rgb32 c = now.palette[static_cast<size_t>(index)];
        uint8_t* entry = job->table.data() + 3 * remap[index];
        entry[0] = static_cast<uint8_t>(c >> 16);
        entry[1] = static_cast<uint8_t>(c >> 8);
        entry[2] = static_cast<uint8_t>(c);
    }
    GraphicsControlBlock control{};
    // Each image stays on screen, which cropping and transparent pixels rely on.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent ? transparent_code : NO_TRANSPARENT_COLOR;
    EGifGCBToExtension(&control, job->control);
    job->codes.swap(codes_);
    if (!encoder_->submit(std::move(job))) return false;
    copy_frame(now, *shown_);
    have_shown_ = true;
    ++frames_written_;
    return true;
}

}  // namespace recorder
