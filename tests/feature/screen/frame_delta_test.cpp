// The rows the hosts take as changed, told from the VGA's state, against
// the rows of the scanned-out picture that really changed.
#include "feature/screen/frame_delta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "feature/screen/row_bands.h"
#include "feature/screen/shown_picture.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace {

using screen::row_range;
using screen::screen_change;

// frame_delta::look, with the rows named as a list.
struct delta_under_test {
    screen::frame_delta delta;
    screen::row_bands bands = screen::row_runs();
    std::vector<row_range> rows;
    uint64_t frame = 0;

    screen_change look(const pc::machine& pc) {
        const screen_change c = delta.look(pc, frame++, bands);
        rows.assign(bands.bands().begin(), bands.bands().end());
        return c;
    }
    // true where the delta could tell the rows that changed (none or some),
    // false where the whole picture must be compared.
    bool told(const pc::machine& pc) { return look(pc) != screen_change::whole; }
};

// The rows of two pictures that differ, as maximal bands.
std::vector<row_range> differing_rows(const pc::screen_image& a, const pc::screen_image& b) {
    std::vector<row_range> rows;
    for (int r = 0; r < a.height; ++r) {
        bool same = true;
        for (int x = 0; x < a.width && same; ++x) same = a.pixels[r * a.width + x] == b.pixels[r * b.width + x];
        if (same) continue;
        if (!rows.empty() && rows.back().last == r)
            rows.back().last = r + 1;
        else
            rows.push_back({r, r + 1});
    }
    return rows;
}

TEST(frame_delta, names_exactly_the_rows_whose_bytes_changed_while_the_colours_stay) {
    pc::machine pc;
    pc.set_video_mode(0x13);
    pc.dac().set_entry(7, {20, 20, 20});
    delta_under_test changes;
    std::vector<row_range>& rows = changes.rows;
    EXPECT_FALSE(changes.told(pc)) << "the first screen has nothing to compare with";
    auto before = std::make_unique<pc::screen_image>(), after = std::make_unique<pc::screen_image>();
    pc::scan_out(pc, 0, *before);

    const uint8_t seven[3] = {7, 7, 7};
    pc.copy_to_frame_buffer(19 * 320 + 5, seven, 3);           // row 19
    pc.copy_to_frame_buffer(20 * 320 + 319, seven, 1);         // row 20, last pixel
    pc.copy_to_frame_buffer(150 * 320, seven, 2);              // row 150
    const uint8_t zero[1] = {0};
    pc.copy_to_frame_buffer(100 * 320, zero, 1);               // row 100: the same byte again
    ASSERT_TRUE(changes.told(pc));
    pc::scan_out(pc, 1, *after);
    EXPECT_EQ(rows, differing_rows(*before, *after));
    EXPECT_EQ(rows, (std::vector<row_range>{{19, 21}, {150, 151}}));

    ASSERT_TRUE(changes.told(pc));
    EXPECT_TRUE(rows.empty()) << "nothing changed since";
}

TEST(frame_delta, takes_the_whole_picture_after_a_pel_mask_change_or_a_change_of_mode) {
    pc::machine pc;
    delta_under_test changes;
    EXPECT_EQ(changes.look(pc), screen_change::whole) << "the first text screen";
    pc.set_video_mode(0x13);
    EXPECT_EQ(changes.look(pc), screen_change::whole) << "the first mode 13h screen";
    EXPECT_EQ(changes.look(pc), screen_change::none);
    pc.dac().set_entry(3, {1, 2, 3});
    EXPECT_EQ(changes.look(pc), screen_change::none) << "a colour no byte selects";
    pc.graphics_memory()[7] = 3;
    pc.dac().set_entry(3, {4, 5, 6});
    EXPECT_EQ(changes.look(pc), screen_change::rows) << "a colour changed: told by the rows that show it";
    EXPECT_EQ(changes.rows, (std::vector<row_range>{{0, 1}}));
    pc.dac().set_pel_mask(0x0F);
    EXPECT_EQ(changes.look(pc), screen_change::whole) << "the PEL mask changed";
    EXPECT_EQ(changes.look(pc), screen_change::none);
    pc.set_video_mode(0x03);
    EXPECT_EQ(changes.look(pc), screen_change::whole);
}

// A text screen is the same picture while everything it is drawn from
// stays: its memory, colours, cursor and blink phase (eighths of frames).
TEST(frame_delta, a_text_screen_is_unchanged_until_what_it_is_drawn_from_changes) {
    struct row {
        const char* change;
        void (*make)(pc::machine&);
        int frames;   // frames on since the last look
        screen_change expected;
    };
    const row rows[] = {
        {"nothing, within the same eighth", [](pc::machine&) {}, 1, screen_change::none},
        {"nothing, into the next eighth (the cursor blinks)", [](pc::machine&) {}, 8, screen_change::whole},
        {"a character", [](pc::machine& pc) { pc.text_memory()[2 * 81] = 'A'; }, 1, screen_change::whole},
        {"an attribute", [](pc::machine& pc) { pc.text_memory()[2 * 81 + 1] = 0x1F; }, 1, screen_change::whole},
        {"the cursor's place", [](pc::machine& pc) { pc.set_cursor(3, 4); }, 1, screen_change::whole},
        {"a colour", [](pc::machine& pc) { pc.dac().set_entry(1, {9, 9, 9}); }, 1, screen_change::whole},
        {"the PEL mask", [](pc::machine& pc) { pc.dac().set_pel_mask(0x0F); }, 1, screen_change::whole},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.change);
        pc::machine pc;
        screen::frame_delta delta;
        screen::row_bands bands = screen::row_runs();
        ASSERT_EQ(delta.look(pc, 16, bands), screen_change::whole);
        r.make(pc);
        EXPECT_EQ(delta.look(pc, 16 + static_cast<uint64_t>(r.frames), bands), r.expected);
    }
}

// The text screen kept from an earlier look is no reference once a mode
// 13h screen has been looked at since, even when the text screen comes
// back as it was.
TEST(frame_delta, a_text_screen_after_a_graphics_screen_is_new) {
    pc::machine pc;
    delta_under_test changes;
    ASSERT_EQ(changes.look(pc), screen_change::whole);
    const auto text = pc.text_memory();
    const auto colours = pc.dac().entries();
    const int row = pc.cursor_row(), column = pc.cursor_column();
    pc.set_video_mode(0x13);
    ASSERT_EQ(changes.look(pc), screen_change::whole);
    pc.set_video_mode(0x03);
    pc.text_memory() = text;
    for (int i = 0; i < 256; ++i) pc.dac().set_entry(static_cast<uint8_t>(i), colours[static_cast<size_t>(i)]);
    pc.dac().set_pel_mask(0xFF);
    pc.set_cursor(row, column);
    changes.frame = 0;
    EXPECT_EQ(changes.look(pc), screen_change::whole);
    changes.frame = 0;
    EXPECT_EQ(changes.look(pc), screen_change::none) << "the same text screen, looked at twice";
}

TEST(frame_delta, a_colour_change_names_exactly_the_rows_that_show_it) {
    pc::machine pc;
    pc.set_video_mode(0x13);
    const uint8_t eye[2] = {50, 57};
    pc.copy_to_frame_buffer(30 * 320 + 100, eye, 2);   // row 30
    pc.copy_to_frame_buffer(31 * 320 + 319, eye, 1);   // row 31
    pc.copy_to_frame_buffer(188 * 320, eye + 1, 1);    // row 188
    pc.copy_to_frame_buffer(60 * 320, eye + 1, 1);     // row 60: 57, which stays
    delta_under_test changes;
    std::vector<row_range>& rows = changes.rows;
    changes.told(pc);

    pc.dac().set_entry(50, {10, 0, 0});
    pc.dac().set_entry(51, {0, 0, 0});                 // the colour it had: no change
    const uint8_t one[1] = {1};
    pc.copy_to_frame_buffer(120 * 320 + 7, one, 1);    // and a byte, row 120
    ASSERT_TRUE(changes.told(pc));
    EXPECT_EQ(rows, (std::vector<row_range>{{30, 32}, {120, 121}}));

    pc.dac().set_entry(57, {0, 5, 0});
    ASSERT_TRUE(changes.told(pc));
    EXPECT_EQ(rows, (std::vector<row_range>{{30, 31}, {60, 61}, {188, 189}}));
}

// The window host's part: every frame buffer write and mode set of the
// machine told to the frame delta.
struct telling_host : pc::host {
    screen::frame_delta* changes = nullptr;
    void observe(const pc::machine&, const pc::machine_event& e) override { changes->observe(e); }
};

TEST(frame_delta, told_of_the_writes_it_compares_only_the_rows_written) {
    pc::machine pc;
    delta_under_test changes;
    std::vector<row_range>& rows = changes.rows;
    telling_host host;
    host.changes = &changes.delta;
    pc.attach(&host);
    pc.set_video_mode(0x13);
    ASSERT_FALSE(changes.told(pc));
    const std::vector<uint8_t> sevens(20, 7);
    const uint8_t* seven = sevens.data();
    pc.copy_to_frame_buffer(19 * 320 + 319, seven, 2);     // the end of row 19, the start of row 20
    pc.copy_to_frame_buffer(63999, seven, 2);              // the last byte shown, and one past it
    pc.graphics_memory()[5 * 320] = 9;                     // behind its back: not looked at
    ASSERT_TRUE(changes.told(pc));
    EXPECT_EQ(rows, (std::vector<row_range>{{19, 21}, {199, 200}}));

    pc.copy_to_frame_buffer(100 * 320 + 310, seven, 20);   // rows 100 and 101
    ASSERT_TRUE(changes.told(pc));
    EXPECT_EQ(rows, (std::vector<row_range>{{100, 102}}));
    pc.set_video_mode(0x13);                               // cleared: every row written is black again
    ASSERT_TRUE(changes.told(pc));
    EXPECT_EQ(rows, (std::vector<row_range>{{19, 21}, {100, 102}, {199, 200}}));
}

// A run of frames like the advert's: a band of bytes changing every frame,
// now and then a rotation of a few colours, a fade of all of them. The
// picture kept by scanning out only the rows named must be, after every
// frame, the picture scanned out whole, and the rows named exactly the
// rows whose picture changed.
// Both ways: comparing every row, and told of the writes.
TEST(frame_delta, the_picture_kept_by_its_changed_rows_is_the_whole_scan_out) {
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "told of the writes" : "comparing every row");
        pc::machine pc;
        delta_under_test changes;
        std::vector<row_range>& rows = changes.rows;
        telling_host host;
        host.changes = &changes.delta;
        if (told) pc.attach(&host);
        pc.set_video_mode(0x13);
        uint32_t seed = 12345;
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
        for (int i = 0; i < 64000; ++i) pc.graphics_memory()[i] = static_cast<uint8_t>(next() % 64 < 2 ? 48 + next() % 10 : next() % 48);
        for (int i = 0; i < 256; ++i)
            pc.dac().set_entry(static_cast<uint8_t>(i), {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 4), 7});
        auto kept = std::make_unique<pc::screen_image>(), before = std::make_unique<pc::screen_image>(),
             whole = std::make_unique<pc::screen_image>();
        ASSERT_FALSE(changes.told(pc));
        pc::scan_out(pc, 0, *kept);
        for (int frame = 1; frame <= 300; ++frame) {
            *before = *kept;
            uint8_t band[320 * 8];
            for (uint8_t& b : band) b = static_cast<uint8_t>(next() % 48);
            pc.copy_to_frame_buffer(static_cast<uint16_t>(190 * 320), band, sizeof band);
            if (frame % 8 == 0) {   // the colours 48-57 rotate by one
                const pc::dac_entry first = pc.dac().entries()[48];
                for (int i = 48; i < 57; ++i) pc.dac().set_entry(static_cast<uint8_t>(i), pc.dac().entries()[i + 1]);
                pc.dac().set_entry(57, first);
            }
            if (frame % 100 == 50) {   // a fade step of every colour
                for (int i = 0; i < 256; ++i) {
                    pc::dac_entry e = pc.dac().entries()[i];
                    e.red = static_cast<uint8_t>(e.red / 2);
                    pc.dac().set_entry(static_cast<uint8_t>(i), e);
                }
            }
            ASSERT_TRUE(changes.told(pc)) << frame;
            for (const row_range& r : rows) pc::scan_out_13h_rows(pc, r.first, r.last, kept->pixels);
            pc::scan_out(pc, static_cast<uint64_t>(frame), *whole);
            ASSERT_TRUE(std::equal(whole->pixels.begin(), whole->pixels.begin() + 64000, kept->pixels.begin())) << frame;
            ASSERT_EQ(rows, differing_rows(*before, *whole)) << frame;
        }
    }
}

}  // namespace

namespace {

// Bands by their definition, a row at a time: a row before the last
// band's start merges all into one; a row fewer than `gap` rows after the
// last band's end joins it; a new band past `most` merges all into one.
std::vector<row_range> bands_row_by_row(const std::vector<row_range>& added, int gap, size_t most) {
    std::vector<row_range> bands;
    for (const row_range& a : added) {
        for (int row = a.first; row < a.last; ++row) {
            if (!bands.empty() && row < bands.back().first) {
                bands.assign(1, {std::min(bands.front().first, row), bands.back().last});
            } else if (!bands.empty() && row < bands.back().last + gap) {
                bands.back().last = std::max(bands.back().last, row + 1);
            } else if (bands.size() == most) {
                bands.front().last = row + 1;
                bands.resize(1);
            } else {
                bands.push_back({row, row + 1});
            }
        }
    }
    return bands;
}

}  // namespace

TEST(row_bands, gathers_rows_as_adding_them_one_at_a_time_would) {
    struct row {
        const char* what;
        std::vector<row_range> added;
        std::vector<row_range> bands;   // with gap 4, at most 8 bands
    };
    const row rows[] = {
        {"nothing", {}, {}},
        {"one band", {{10, 18}}, {{10, 18}}},
        {"touching", {{10, 18}, {18, 20}}, {{10, 20}}},
        {"three rows apart join", {{10, 18}, {21, 22}}, {{10, 22}}},
        {"four rows apart stay apart", {{10, 18}, {22, 23}}, {{10, 18}, {22, 23}}},
        {"inside the last band", {{10, 18}, {12, 14}}, {{10, 18}}},
        {"before the last band: all in one", {{10, 18}, {40, 41}, {30, 31}}, {{10, 41}}},
        {"eight bands", {{0, 1}, {10, 11}, {20, 21}, {30, 31}, {40, 41}, {50, 51}, {60, 61}, {70, 71}},
         {{0, 1}, {10, 11}, {20, 21}, {30, 31}, {40, 41}, {50, 51}, {60, 61}, {70, 71}}},
        {"a ninth: all in one",
         {{0, 1}, {10, 11}, {20, 21}, {30, 31}, {40, 41}, {50, 51}, {60, 61}, {70, 71}, {80, 82}}, {{0, 82}}},
        {"empty ranges add nothing", {{5, 5}, {9, 3}}, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        screen::row_bands bands;
        bands.add(r.added);
        EXPECT_EQ(std::vector<row_range>(bands.bands().begin(), bands.bands().end()), r.bands);
        EXPECT_EQ(r.bands, bands_row_by_row(r.added, 4, 8));
        const row_range hull = r.bands.empty() ? row_range{} : row_range{r.bands.front().first, r.bands.back().last};
        EXPECT_EQ(bands.hull(), hull);
    }
}

TEST(row_bands, in_exact_runs_keeps_every_run_apart) {
    screen::row_bands runs = screen::row_runs();
    std::vector<row_range> added;
    for (int r = 0; r < 200; r += 2) added.push_back({r, r + 1});
    added.push_back({199, 200});
    runs.add(added);
    added.back() = {198, 200};
    added.erase(added.end() - 2);
    EXPECT_EQ(std::vector<row_range>(runs.bands().begin(), runs.bands().end()), added);
}

// The picture a host keeps, frame after frame across both modes, is the
// picture scanned out whole, and the rows it names cover every row that
// changed.
TEST(shown_picture, is_after_every_frame_the_whole_scan_out) {
    pc::machine pc;
    screen::shown_picture shown;
    struct telling : pc::host {
        screen::shown_picture* shown = nullptr;
        void observe(const pc::machine&, const pc::machine_event& e) override { shown->observe(e); }
    } host;
    host.shown = &shown;
    pc.attach(&host);
    auto before = std::make_unique<pc::screen_image>(), whole = std::make_unique<pc::screen_image>();
    uint32_t seed = 99;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (uint64_t frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 30) pc.set_video_mode(0x13);
        if (frame == 90) pc.set_video_mode(0x03);
        if (pc.mode() == 0x13) {
            uint8_t band[320 * 3];
            for (uint8_t& b : band) b = static_cast<uint8_t>(next() % 16);
            pc.copy_to_frame_buffer(static_cast<uint16_t>(320 * (next() % 197)), band, sizeof band);
            if (frame % 10 == 0) pc.dac().set_entry(static_cast<uint8_t>(next() % 16), {7, 7, static_cast<uint8_t>(frame % 64)});
            if (frame == 60) pc.dac().set_pel_mask(0x07);
        } else if (frame % 5 == 0) {
            pc.text_memory()[2 * (next() % 2000)] = static_cast<uint8_t>('a' + next() % 26);
        }
        const bool sized = shown.width() > 0;
        if (sized) std::copy_n(shown.pixels(), shown.width() * shown.height(), before->pixels.begin());
        const int before_w = shown.width();
        screen::row_bands changed(1, SIZE_MAX);
        shown.update(pc, frame, changed);
        pc::scan_out(pc, frame, *whole);
        ASSERT_EQ(shown.width(), whole->width);
        ASSERT_EQ(shown.height(), whole->height);
        ASSERT_TRUE(std::equal(shown.pixels(), shown.pixels() + whole->width * whole->height, whole->pixels.begin()));
        if (before_w != whole->width) {
            EXPECT_EQ(changed.hull(), (row_range{0, whole->height}));
            continue;
        }
        before->width = whole->width;
        before->height = whole->height;
        for (const row_range& r : differing_rows(*before, *whole)) {
            for (int row = r.first; row < r.last; ++row) {
                const auto b = changed.bands();
                EXPECT_TRUE(std::any_of(b.begin(), b.end(), [row](row_range c) { return c.first <= row && row < c.last; }))
                    << "row " << row << " changed unnamed";
            }
        }
    }
}
