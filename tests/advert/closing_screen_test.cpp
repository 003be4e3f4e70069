// The closing notice: three lines at the top of the text screen in colour
// 7 on the background the program started with, the cursor below the end
// of the credit line, and the text mode's own palette at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "advert/closing_screen.h"
#include "bound_machine.h"
#include "display/display.h"

namespace {

using namespace advert_test;

class closing_screen : public bound_machine {
protected:
    // As the advert leaves it: the console started on the DOS screen,
    // then the text mode set again after the graphics.
    void show(uint8_t start_attribute = 0x07) {
        machine.text_memory()[2 * (machine.cursor_row() * 80 + machine.cursor_column()) + 1] = start_attribute;
        machine.start_program();
        set_video_mode(0x13);
        set_video_mode(0x03);
        text_mode_palette = machine.dac().entries();
        show_closing_screen();
    }
    std::string row(int r) const {   // r from 1
        std::string s;
        for (int x = 0; x < 80; ++x) s += static_cast<char>(machine.text_memory()[2 * (80 * (r - 1) + x)]);
        return s;
    }
    palette text_mode_palette{};
};

std::string padded(const char* bytes) {
    std::string s(bytes);
    return s + std::string(80 - s.size(), ' ');
}

TEST_F(closing_screen, writes_the_three_lines_byte_for_byte_at_the_top_of_the_screen) {
    show();
    EXPECT_EQ(row(1), padded("\xB3\xDD\xDB  Vorlanmere  \xDB\xDE\xB3"));
    EXPECT_EQ(row(2), padded("\xB3\xDD\xDB 212.555.0147 \xDB\xDE\xB3"));
    EXPECT_EQ(row(3), padded(""));
    EXPECT_EQ(row(4), padded("Advert coded for Vorlanmere BBS"));
    for (int r = 5; r <= 25; ++r) EXPECT_EQ(row(r), padded("")) << "row " << r;
}

TEST_F(closing_screen, the_lines_are_20_20_and_31_columns_wide_and_end_as_they_should) {
    EXPECT_EQ(std::strlen(closing_line_1), 22u);
    EXPECT_EQ(std::string(closing_line_1).substr(20), "\n\r");
    EXPECT_EQ(std::strlen(closing_line_2), 23u);
    EXPECT_EQ(std::string(closing_line_2).substr(20), "\n\n\r");
    EXPECT_EQ(std::strlen(closing_line_3), 32u);
    EXPECT_EQ(std::string(closing_line_3).substr(31), "\n");
}

TEST_F(closing_screen, leaves_the_cursor_on_row_5_column_32_below_the_end_of_the_credit_line) {
    show();
    EXPECT_EQ(machine.cursor_row() + 1, 5);
    EXPECT_EQ(machine.cursor_column() + 1, 32);
}

TEST_F(closing_screen, ends_with_the_palette_the_text_mode_set) {
    show();
    EXPECT_EQ(machine.dac().entries(), text_mode_palette);
}

// Setting colour 7 changes the foreground only: the background is the
// one found under the cursor when the program started; blink is off.
class notice_attributes : public closing_screen, public testing::WithParamInterface<std::pair<uint8_t, uint8_t>> {};

TEST_P(notice_attributes, keep_the_starting_background) {
    show(GetParam().first);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(machine.text_memory()[2 * x + 1], GetParam().second) << "column " << x + 1;
    for (int x = 0; x < 31; ++x) EXPECT_EQ(machine.text_memory()[2 * (240 + x) + 1], GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(start_attributes, notice_attributes,
                         testing::Values(std::pair<uint8_t, uint8_t>{0x07, 0x07}, std::pair<uint8_t, uint8_t>{0x1F, 0x17},
                                         std::pair<uint8_t, uint8_t>{0xCE, 0x47}),
                         [](const testing::TestParamInfo<std::pair<uint8_t, uint8_t>>& c) {
                             char name[20];
                             std::snprintf(name, sizeof name, "attribute_%02X", c.param.first);
                             return std::string(name);
                         });

// Holds once the painted picture is built in: the fade-in toward the
// picture palette ends on the text mode's own background and text colour.
TEST_F(closing_screen, the_picture_palette_shares_the_notice_colours_with_the_text_mode) {
    set_video_mode(0x03);
    EXPECT_EQ(picture_palette_entries()[0], machine.dac().entries()[0]);
    EXPECT_EQ(picture_palette_entries()[7], machine.dac().entries()[7]);
    EXPECT_EQ(picture_palette_entries()[7], (pc::dac_entry{42, 42, 42}));
}

}  // namespace
