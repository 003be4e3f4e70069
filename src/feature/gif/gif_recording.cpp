/*
 * Turns display frames into an animated GIF, holding a picture back until a different one, or the
 * end of the recording, fixes how long it lasts. start writes the header and loop extension
 * through giflib, add compares each frame with pending_, and emit_pending has write_image diff the
 * picture against shown_, number its colours and submit a frame_job. giflib and the coder write to
 * the same sink, so the header must go out before the first job and the trailer after the last,
 * which is why finish drains the coder before closing.
 */
#include "feature/gif/gif_recording.h"

#include <gif_lib.h>

#include <array>

#include "pc/vga_timing.h"

namespace gif {

namespace {

using rect = recording::rect;
using capture::first_output_at;
using capture::indexed_frame;

// giflib's writes of the header, extensions and trailer.
int write_to_sink(GifFileType* gif, const GifByteType* bytes, int count) {
    // UserData is the sink pointer start gave EGifOpen; giflib takes a count other than the one it
    // asked for as a failed write.
    auto* out = static_cast<byte_sink*>(gif->UserData);
    return out->write(bytes, static_cast<size_t>(count)) ? count : 0;
}

// The smallest rectangle holding every pixel whose colour differs.
rect changed_area(const indexed_frame& before, const indexed_frame& now) {
    // Starts inside out, so the first changed pixel sets every edge and a picture without changes
    // stays empty. The right and bottom edges are exclusive: changes at (3, 2) and (7, 5) give {3,
    // 2, 8, 6}. Both frames must be the same size, as one index serves both.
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
    int size = 2;
    while (size < colours) size *= 2;
    return size;
}

// The graphic control extension: the delay, and the transparent code.
void set_control_block(int delay, const recording::colour_codes& c, frame_job& job) {
    GraphicsControlBlock control{};
    // Each image stays on the canvas, which is what lets the next one cover only its changes and
    // leave pixels transparent.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = c.transparent ? c.transparent_code() : NO_TRANSPARENT_COLOR;
    EGifGCBToExtension(&control, job.control);
}

}  // namespace

recording::recording(options o)
    : options_(o),
      scale_(o.size),
      pending_(std::make_unique<indexed_frame>()),
      shown_(std::make_unique<indexed_frame>()) {}

recording::~recording() {
    // The coder goes first, so that nothing it writes can follow the trailer EGifCloseFile puts
    // out.
    coder_.reset();
    if (gif_) EGifCloseFile(gif_, nullptr);
}

int64_t recording::end_in_hundredths(uint64_t frames) {
    // Doubling both sides and adding the divisor once rounds to nearest in integers: a frame lasts
    // about 1.427 hundredths, so 1, 2 and 3 frames end at 1, 3 and 4.
    const uint64_t numerator = frames * pc::frame_rate_denominator * 100 * 2 + pc::frame_rate_numerator;
    return static_cast<int64_t>(numerator / (2 * pc::frame_rate_numerator));
}

bool recording::start(byte_sink& out, std::unique_ptr<frame_coder> coder) {
    int error = 0;
    out_ = &out;
    gif_ = EGifOpen(&out, write_to_sink, &error);
    if (!gif_) return false;
    EGifSetGifVersion(gif_, true);
    coder_ = coder ? std::move(coder) : std::make_unique<coder_on_this_thread>(out);
    if (EGifPutScreenDesc(gif_, options_.size.width(), options_.size.height(), 8, 0, nullptr) != GIF_OK) return false;
    return write_loop_extension();
}

// The extension counts the repeats after the first play, 0 for ever;
// without it a GIF plays once.
bool recording::write_loop_extension() {
    if (options_.plays == 1) return true;
    const int repeats = options_.plays == 0 ? 0 : options_.plays - 1;
    const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The count is 16 bits, low byte first: 300 plays are 299 repeats, sent as 2Bh 01h.
    const GifByteType loop[] = {1, static_cast<GifByteType>(repeats & 0xFF), static_cast<GifByteType>(repeats >> 8)};
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif_, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(gif_, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif_) == GIF_OK;
}

bool recording::add(const indexed_frame& frame) {
    const uint64_t index = frames_added_++;
    if (!have_pending_) {
        copy_frame(frame, *pending_);
        have_pending_ = true;
        pending_start_ = written_end_;
        return true;
    }
    if (same_picture(frame, *pending_)) return true;
    // The new frame starts where the `index` frames before it end. With a minimum of 2, a picture
    // seen only in frame 0 meets a boundary of 1 and is replaced unwritten; its successor keeps
    // pending_start_ at 0 and so takes over its time.
    const int64_t boundary = end_in_hundredths(index);
    if (boundary - pending_start_ >= options_.minimum_delay && !emit_pending(boundary)) return false;
    copy_frame(frame, *pending_);
    return true;
}

bool recording::emit_pending(int64_t end) {
    if (!write_image(static_cast<int>(end - pending_start_))) return false;
    written_end_ = end;
    pending_start_ = end;
    return true;
}

bool recording::finish() {
    if (!gif_) return false;
    // The last picture is written however short it is, as no later one can take over its time.
    if (have_pending_ && !emit_pending(end_in_hundredths(frames_added_))) return false;
    have_pending_ = false;
    if (!coder_->drain()) return false;
    int error = 0;
    const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
    // Keeps the destructor from closing it again and makes a second finish return false.
    gif_ = nullptr;
    return closed;
}

// Where the next image goes: the source rectangle that changed since
// the image before, the output rectangle it covers, and whether pixels
// inside it that did not change may be left transparent.
recording::image_area recording::area_to_write(const capture::pixel_map& map) const {
    const indexed_frame& now = *pending_;
    // shown_ is the last picture written, so pictures dropped for being too short never enter the
    // comparison; a change of size redraws everything.
    const bool incremental = have_shown_ && shown_->width == now.width && shown_->height == now.height;
    image_area a;
    a.source = incremental ? changed_area(*shown_, now) : rect{0, 0, now.width, now.height};
    a.out = {first_output_at(map.column, a.source.x0), first_output_at(map.row, a.source.y0),
             first_output_at(map.column, a.source.x1), first_output_at(map.row, a.source.y1)};
    a.keep_unchanged = incremental;
    // The source is empty when a dropped picture lay between two equal ones, and the output when
    // scaling shows none of the changed pixels.
    if (a.source.empty() || a.out.empty()) {
        // Nothing visible changed: one pixel redrawn as it is carries the delay.
        a.source = {0, 0, 1, 1};
        a.out = {0, 0, 1, 1};
        a.keep_unchanged = false;
    }
    return a;
}

bool recording::unchanged_at(int i) const { return shown_->colour_at(i) == pending_->colour_at(i); }

// Numbers the colours the changed pixels use, in order of appearance; an
// unchanged pixel is transparent when the table has room for that code.
recording::colour_codes recording::number_colours(const image_area& a) const {
    const indexed_frame& now = *pending_;
    colour_codes c;
    c.remap.fill(-1);
    bool any_unchanged = false;
    for (int y = a.source.y0; y < a.source.y1; ++y)
        for (int x = a.source.x0; x < a.source.x1; ++x) {
            const int i = y * now.width + x;
            if (a.keep_unchanged && unchanged_at(i)) {
                any_unchanged = true;
                continue;
            }
            const uint8_t index = now.pixels[static_cast<size_t>(i)];
            if (c.remap[index] < 0) c.remap[index] = c.used++;
        }
    // Without room, used is 256 and every palette index has a code, so the unchanged pixels are
    // drawn in their own colours instead.
    c.transparent = any_unchanged && c.used < 256;
    return c;
}

// The code of every source pixel of the area, row by row.
void recording::code_pixels(const image_area& a, const colour_codes& c) {
    const indexed_frame& now = *pending_;
    const int width = a.source.width();
    codes_.resize(static_cast<size_t>(width * (a.source.y1 - a.source.y0)));
    for (int y = a.source.y0; y < a.source.y1; ++y)
        for (int x = a.source.x0; x < a.source.x1; ++x) {
            const int i = y * now.width + x;
            const int index = c.remap[now.pixels[static_cast<size_t>(i)]];
            const bool transparent = c.transparent && unchanged_at(i);
            codes_[static_cast<size_t>((y - a.source.y0) * width + (x - a.source.x0))] =
                static_cast<uint8_t>(transparent ? c.transparent_code() : index < 0 ? 0 : index);
        }
}

// The image's own colour table: the palette entries it uses, by code.
void recording::fill_colour_table(const colour_codes& c, frame_job& job) const {
    // GIF tables hold a power of two of entries: 3 colours and the transparent code fill 4, while
    // 4 and the code take 8, the spare ones left black.
    job.table_size = table_size_for(c.used + (c.transparent ? 1 : 0));
    job.table.assign(static_cast<size_t>(job.table_size) * 3, 0);
    for (int index = 0; index < 256; ++index) {
        if (c.remap[index] < 0) continue;
        const pc::rgb32 colour = pending_->palette[static_cast<size_t>(index)];
        uint8_t* entry = job.table.data() + 3 * c.remap[index];
        entry[0] = static_cast<uint8_t>(colour >> 16);
        entry[1] = static_cast<uint8_t>(colour >> 8);
        entry[2] = static_cast<uint8_t>(colour);
    }
}

bool recording::write_image(int delay) {
    const capture::pixel_map& map = scale_.map_for(pending_->width, pending_->height);
    const image_area a = area_to_write(map);
    const colour_codes c = number_colours(a);
    code_pixels(a, c);
    auto job = std::make_unique<frame_job>();
    job->left = a.out.x0;
    job->top = a.out.y0;
    job->width = a.out.width();
    job->height = a.out.y1 - a.out.y0;
    job->source_left = a.source.x0;
    job->source_top = a.source.y0;
    job->source_width = a.source.width();
    // The job may be coded after this returns, so it owns its codes and table, but the map is only
    // pointed to and must last until then.
    job->map = &map;
    fill_colour_table(c, *job);
    set_control_block(delay, c, *job);
    job->codes.swap(codes_);
    if (!coder_->submit(std::move(job))) return false;
    copy_frame(*pending_, *shown_);
    have_shown_ = true;
    ++frames_written_;
    return true;
}

}  // namespace gif
