/*
 * Keeps the picture wanted and the picture last sent at screen size, and encodes as sixels only
 * the six-row bands where the two differ. A successful fit comes first: it sets the size, builds
 * the sampling tables and marks the whole picture as unsent. Each update samples the machine's
 * memory, encodes bands until the budget is spent, and only then writes the image header, which
 * depends on the colours and bands chosen. Sent bands are recorded as shown at once, so the caller
 * must deliver the bytes or call forget.
 */
#include "programs/terminal/sixel_picture.h"

#include <algorithm>
#include <cstdint>

#include "feature/cells/cell_encoder.h"
#include "feature/screen/scaling_plan.h"
#include "pc/machine.h"
#include "programs/terminal/capabilities.h"

namespace terminal {

namespace {

constexpr int band_height = 6;
// The largest picture drawn: four times the PC's pixels each way.
constexpr int largest_width = 4 * pc::graphics_width;
constexpr int largest_height = 4 * 240;
// What a colour register's definition costs at most: "#255;2;100;100;100".
constexpr size_t register_bytes = 18;


// A colour component as the sixel percentages have it.
unsigned percent(pc::rgb32 colour, int shift) { return ((colour >> shift & 0xFF) * 100 + 127) / 255; }

// Below four a count saves nothing: "!3~" is as long as "~~~", while "!4~" is one byte shorter
// than four characters.
void run(char sixel, int count, std::string& out) {
    if (count >= 4) {
        out += '!';
        cells::append_number(static_cast<unsigned>(count), out);
        out += sixel;
    } else {
        out.append(static_cast<size_t>(count), sixel);
    }
}

}  // namespace

bool sixel_picture::fit(int columns, int rows, int cell_width, int cell_height) {
    // The cell sizes are divisors further down, so zero must be turned away here.
    if (columns < 4 || rows < 3 || cell_width <= 0 || cell_height <= 0) return false;
    columns = std::min(columns, cells::largest_columns);
    rows = std::min(rows, cells::largest_rows);
    cell_width = std::min(cell_width, cells::largest_cell_pixels);
    cell_height = std::min(cell_height, cells::largest_cell_pixels);
    // The text area in 64 bits, and the picture no larger than a few
    // times its own pixels, centred where a larger area would take more:
    // its buffers stay small whatever the terminal says of itself.
    const int64_t full_w = int64_t{columns} * cell_width, full_h = int64_t{rows - 1} * cell_height;
    // What the cap cuts off is split evenly to centre the picture: an area of 1600 pixels capped
    // at 1280 leaves 160 on the left, which at 10 pixels a cell and a target.x of 0 makes left_
    // 16.
    const int area_w = static_cast<int>(std::min<int64_t>(full_w, largest_width));
    const int area_h = static_cast<int>(std::min<int64_t>(full_h, largest_height));
    const screen::rect target =
        screen::plan_scaling(pc::graphics_width, pc::graphics_height, area_w, area_h).target;
    // On a cell's corner: the place rounded down to whole cells.
    left_ = static_cast<int>((target.x + (full_w - area_w) / 2) / cell_width);
    top_ = static_cast<int>((target.y + (full_h - area_h) / 2) / cell_height);
    width_ = target.w;
    height_ = target.h;
    // By now the new size is stored but the buffers are not yet matched to it, so update must not
    // follow a false; terminal_host::fit drops the object.
    if (width_ < 8 || height_ < 6) return false;
    columns_.resize(static_cast<size_t>(width_));
    rows_.resize(static_cast<size_t>(height_));
    // Rounding down keeps each entry inside the source, as x stays below width_: from 320 columns
    // to 640, x = 5 samples column 2.
    for (int x = 0; x < width_; ++x) columns_[static_cast<size_t>(x)] = x * pc::graphics_width / width_;
    for (int y = 0; y < height_; ++y) rows_[static_cast<size_t>(y)] = y * pc::graphics_height / height_;
    indices_.assign(static_cast<size_t>(width_ * height_), 0);
    picture_.assign(indices_.size(), 0);
    // Stands for "not known"; it differs from every real colour as long as dac_to_rgb leaves the
    // top byte clear.
    shown_.assign(indices_.size(), 0xFF000000u);
    // Rounded up for a partial last band: 200 rows make 34 bands, the last of 2 rows.
    send_.assign(static_cast<size_t>((height_ + band_height - 1) / band_height), false);
    resume_ = 0;
    return true;
}

void sixel_picture::encode_band(int band, std::string& out) {
    // One pass over the band's pixels sets each colour's sixels.
    uint8_t order[256];
    int colours = 0;
    const int first = band * band_height, last = std::min(height_, first + band_height);
    for (int y = first; y < last; ++y) {
        const uint8_t* row = indices_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        // The band's top row is the lowest bit of a sixel.
        const auto bit = static_cast<uint8_t>(1 << (y - first));
        for (int x = 0; x < width_; ++x) {
            const uint8_t index = row[x];
            std::vector<uint8_t>& sixels = sixels_[index];
            // An empty vector means the colour has not been met in this band, which is why each
            // one is cleared after use; clearing keeps its storage for the next band.
            if (sixels.empty()) {
                sixels.assign(static_cast<size_t>(width_), 0);
                order[colours++] = index;
            }
            sixels[static_cast<size_t>(x)] |= bit;
        }
    }
    for (int i = 0; i < colours; ++i) {
        const uint8_t index = order[i];
        std::vector<uint8_t>& sixels = sixels_[index];
        used_[index] = true;
        // Returns to the band's left edge, so the next colour is laid over the same six rows.
        if (i) out += '$';
        out += '#';
        cells::append_number(index, out);
        int end = width_;
        while (end > 0 && sixels[static_cast<size_t>(end - 1)] == 0) --end;
        for (int x = 0; x < end;) {
            const uint8_t s = sixels[static_cast<size_t>(x)];
            int n = 1;
            while (x + n < end && sixels[static_cast<size_t>(x + n)] == s) ++n;
            // Six bits give '?' to '~': rows 0 and 2 set make 5, written as 'D'. Empty columns
            // inside the row are written too, as '?', to move the position along.
            run(static_cast<char>(63 + s), n, out);
            x += n;
        }
        sixels.clear();
    }
}

void sixel_picture::update(const pc::machine& pc, std::string& out, size_t budget) {
    if (width_ == 0) return;
    dac_ = pc::dac_to_rgb(pc);
    const uint8_t mask = pc.dac().pel_mask();
    const uint8_t* memory = pc.graphics_memory().data();
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = memory + rows_[static_cast<size_t>(y)] * pc::graphics_width;
        const size_t at = static_cast<size_t>(y * width_);
        for (int x = 0; x < width_; ++x) {
            const uint8_t index = row[columns_[static_cast<size_t>(x)]] & mask;
            indices_[at + static_cast<size_t>(x)] = index;
            // Bands are compared by colour, not index, so a palette change alone is enough to send
            // them again.
            picture_[at + static_cast<size_t>(x)] = dac_[index];
        }
    }
    const int bands = static_cast<int>(send_.size());
    const auto span = [&](int band) {
        const auto from = static_cast<std::ptrdiff_t>(band * band_height * width_);
        const auto to = static_cast<std::ptrdiff_t>(std::min(height_, (band + 1) * band_height) * width_);
        return std::pair{from, to};
    };
    // The differing bands from where the last update stopped, going
    // round, each encoded, as long as they fit.
    std::vector<std::string> pieces(static_cast<size_t>(bands));
    used_.fill(false);
    std::fill(send_.begin(), send_.end(), false);
    size_t spent = 0;
    int sent = 0, last = -1;
    whole_ = true;
    for (int i = 0; i < bands; ++i) {
        const int band = (resume_ + i) % bands;
        const auto [from, to] = span(band);
        if (std::equal(picture_.begin() + from, picture_.begin() + to, shown_.begin() + from)) continue;
        // encode_band marks its colours in used_ as it goes; this copy shows which are new and
        // undoes the marks if the band does not fit.
        const auto before = used_;
        std::string& piece = pieces[static_cast<size_t>(band)];
        encode_band(band, piece);
        size_t registers = 0;
        for (size_t c = 0; c < 256; ++c) registers += used_[c] && !before[c];
        // The 1 is for the band's newline. A piece of 200 bytes with three new colours costs 200 +
        // 1 + 54 = 255.
        const size_t cost = piece.size() + 1 + registers * register_bytes;
        // The first differing band goes even when it is over budget, so a tiny budget still makes
        // progress. A refused band becomes the next update's start, so bands further down get
        // their turn.
        if (sent > 0 && spent + cost > budget) {
            used_ = before;
            piece.clear();
            resume_ = band;
            whole_ = false;
            break;
        }
        spent += cost;
        send_[static_cast<size_t>(band)] = true;
        ++sent;
        // The maximum, because going round can send band 30 before band 2.
        last = std::max(last, band);
    }
    // Reached only when no band differed, as the budget cannot refuse the first; whole_ is
    // therefore true here.
    if (sent == 0) return;
    if (whole_) resume_ = 0;
    // One image from the picture's top; its background transparent.
    out += "\x1b[";
    cells::append_number(static_cast<unsigned>(top_ + 1), out);
    out += ';';
    cells::append_number(static_cast<unsigned>(left_ + 1), out);
    out += "H\x1bP0;1;0q\"1;1;";
    cells::append_number(static_cast<unsigned>(width_), out);
    out += ';';
    // The image ends with the lowest band sent, cut to the picture: of 200 rows, a last band of 10
    // gives 66 and one of 33 gives 200.
    cells::append_number(static_cast<unsigned>(std::min(height_, (last + 1) * band_height)), out);
    for (unsigned c = 0; c < 256; ++c) {
        if (!used_[c]) continue;
        out += '#';
        cells::append_number(c, out);
        out += ";2;";
        cells::append_number(percent(dac_[c], 16), out);
        out += ';';
        cells::append_number(percent(dac_[c], 8), out);
        out += ';';
        cells::append_number(percent(dac_[c], 0), out);
    }
    // Top to bottom whatever order the bands were encoded in, since sixel data only steps
    // downwards.
    for (int band = 0; band <= last; ++band) {
        if (send_[static_cast<size_t>(band)]) {
            out += pieces[static_cast<size_t>(band)];
            const auto [from, to] = span(band);
            // Only sent bands are recorded, so those held back still differ at the next update.
            std::copy(picture_.begin() + from, picture_.begin() + to, shown_.begin() + from);
        }
        if (band < last) out += '-';
    }
    out += "\x1b\\";
}

}  // namespace terminal
