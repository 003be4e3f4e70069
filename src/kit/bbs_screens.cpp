#include "kit/bbs_screens.h"

#include <memory>
#include <vector>

#include "advert/closing_screen.h"
#include "board/played_board.h"
#include "display/display.h"
#include "feature/cells/cell_encoder.h"
#include "feature/cells/cells.h"
#include "kit/sauce.h"
#include "pc/machine.h"
#include "pc/platform_binding.h"

namespace kit {

namespace {

// vorlanmere-term's code page 437 mode, written to a file.
constexpr cells::encoding screen_file{.depth = cells::colour_depth::pc_16_8, .utf8 = false,
                                         .synchronized = false, .wraps = true};
constexpr int screen_columns = 80;

std::string encoded(const cells::grid& g) {
    cells::cell_encoder encoder(screen_file);
    std::string bytes;
    encoder.update(g, false, 0, 0, bytes);
    // The caller's own colours again after the screen.
    bytes += "\x1b[0m";
    return bytes;
}

sauce_fields fields_of(const board::board& b, const std::string& date, int rows) {
    return {.title = b.texts.title, .author = b.texts.author, .group = b.texts.group, .date = date,
            .columns = screen_columns, .rows = rows};
}

bool blank(const cells::cell& c) {
    return (c.glyph == ' ' || c.glyph == 0 || c.glyph == 255) && !c.blink && c.background == 0;
}

// The rows down to the last that shows something, one at least.
int rows_shown(const cells::grid& g) {
    for (int row = g.rows; row > 1; --row)
        for (int column = 0; column < g.columns; ++column)
            if (!blank(g.at(column, row - 1))) return row;
    return 1;
}

// The machine and its binding to the advert's platform, for one run of
// the closing screen; a host that only lets the frames go by.
class bound_pc {
public:
    bound_pc() : pc_(std::make_unique<pc::machine>()) {
        pc_->attach(&host_);
        pc::bind_platform(pc_.get());
    }
    ~bound_pc() {
        pc::bind_platform(nullptr);
        pc_->attach(nullptr);
    }
    bound_pc(const bound_pc&) = delete;
    bound_pc& operator=(const bound_pc&) = delete;
    pc::machine& machine() { return *pc_; }

private:
    pc::host host_;
    std::unique_ptr<pc::machine> pc_;
};

}  // namespace

bool notice_screen(const board::board& b, const std::string& date, std::string& ans, std::string& error) {
    if (!board::play_board(b)) {
        error = "the board does not fit the advert's arrays";
        return false;
    }
    bound_pc bound;
    pc::machine& pc = bound.machine();
    // As the advert leaves the screen: the program started at DOS's
    // prompt, the text mode set again after the picture, the notice.
    pc.start_program();
    set_video_mode(0x13);
    set_video_mode(0x03);
    show_closing_screen();
    cells::grid screen;
    screen.resize(screen_columns, pc::text_rows);
    cells::text_cells(pc, screen_file.depth, screen);
    // text_cells fills a grid of any height from the screen's top.
    screen.resize(screen_columns, rows_shown(screen));
    cells::text_cells(pc, screen_file.depth, screen);
    ans = with_sauce(encoded(screen), fields_of(b, date, screen.rows));
    return true;
}

std::string picture_screen(const board::board& b, const std::string& date) {
    // The picture as the DAC shows it: each 6-bit level widened to 8.
    std::vector<pc::rgb32> pixels(b.picture.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* level = &b.palette[3 * static_cast<std::size_t>(b.picture[i])];
        pixels[i] = static_cast<pc::rgb32>(pc::expand_6_to_8(level[0])) << 16 |
                    static_cast<pc::rgb32>(pc::expand_6_to_8(level[1])) << 8 | pc::expand_6_to_8(level[2]);
    }
    const cells::picture_place place = cells::fit_picture(screen_columns, 30);
    std::vector<pc::rgb32> reduced(static_cast<std::size_t>(place.width) * static_cast<std::size_t>(place.height));
    cells::reduce_picture(pixels, place.width, place.height, reduced);
    cells::grid screen;
    screen.resize(screen_columns, place.height / 2);
    for (int row = 0; row < screen.rows; ++row)
        cells::picture_cells(reduced, place, row, screen_file.depth, screen);
    sauce_fields fields = fields_of(b, date, screen.rows);
    // Half-blocks of square halves in the 8 x 16 font: the picture at 4:3.
    fields.nine_pixel_letters = false;
    fields.stretched = false;
    return with_sauce(encoded(screen), fields);
}

}  // namespace kit
