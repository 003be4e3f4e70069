// The banner's letters read off the frames of the advert on the headless
// host, as the terminal host reads them for a grid too coarse for them.
#include "programs/terminal/banner_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "pc/machine.h"

namespace {

// The scroll text as the advert builds it from the board's banner.txt:
// each item, two spaces, the arrow (29), two spaces; twice round.
std::string scroll_text_twice() {
    std::ifstream in(BANNER_TXT);
    std::string line, once;
    while (std::getline(in, line))
        if (!line.empty()) once += line + "  \x1d  ";
    return once + once;
}

TEST(banner_reader, reads_the_scroll_text_in_order_however_seldom_it_looks) {
    const std::string text = scroll_text_twice();
    // Every frame, and as seldom as a slow line's updates come (every
    // 13th frame, every 150th: three whole screens of letters apart).
    for (const int every : {1, 13, 150}) {
        pc::machine pc{dos_program_name};
        headless::headless_host host;
        terminal::banner_reader reader;
        uint64_t seen = 0;
        host.on_frame = [&](const pc::machine& m, uint64_t) {
            if (m.mode() != 0x13 || ++seen % static_cast<uint64_t>(every)) return;
            reader.read(m);
        };
        host.stop_at(static_cast<pc::picoseconds>(20e12));
        headless::run_program(pc, host, run_advert);
        std::string read = reader.text();
        read.erase(0, read.find_first_not_of(' '));
        EXPECT_GT(read.size(), 100u) << "every " << every;
        EXPECT_NE(text.find(read), std::string::npos) << "every " << every << " frames: " << read;
    }
}

TEST(banner_reader, puts_the_newest_letters_at_the_right_of_the_band_s_row) {
    cells::picture_place place{0, 0, 80, 50};   // 80 x 25 cells
    EXPECT_TRUE(terminal::band_too_small(place));
    EXPECT_EQ(terminal::band_row(place), 2);
    EXPECT_FALSE(terminal::band_too_small({0, 0, 320, 200}));
    pc::machine pc{dos_program_name};
    headless::headless_host host;
    terminal::banner_reader reader;
    host.on_frame = [&](const pc::machine& m, uint64_t) {
        if (m.mode() == 0x13) reader.read(m);
    };
    host.stop_at(static_cast<pc::picoseconds>(8e12));
    headless::run_program(pc, host, run_advert);
    cells::grid g;
    g.resize(80, 25);
    terminal::banner_cells(pc, reader, place, cells::colour_depth::pc_16_8, g);
    std::string row;
    for (int column = 0; column < 80; ++column) row += static_cast<char>(g.at(column, 2).glyph);
    const std::string& text = reader.text();
    EXPECT_EQ(row.substr(80 - 20), text.substr(text.size() - 20));
    EXPECT_EQ(g.at(79, 2).foreground, 14u) << "the banner's yellow";
    EXPECT_EQ(g.at(0, 1), cells::cell{}) << "the rows around are left as they are";
}

}  // namespace
