// The banner rebuilds the whole band from the untouched picture at every
// step, so nothing of an earlier step remains on screen but what the
// scroll buffer still holds.
//
// Its pace: the copying costs next to nothing on any machine since the
// early nineties, so left to itself the band would fly past unread. Each
// step therefore waits, after its copy into the frame buffer, for the
// start of the next vertical retrace: one pixel per display frame, 70 a
// second, and every step is shown. The wait is the platform's own (never
// inside the retrace it starts in), not wait_vertical_retrace, which
// would return at once while the retrace lasts.
#include "effects/banner.h"

#include <cstring>

#include "display/display.h"
#include "display/platform.h"

uint16_t text_index;
uint8_t glyph_rows[8];
uint8_t scroll_buffer[2560];
uint8_t band_buffer[2560];

void reset_banner() {
    memset(scroll_buffer, 0, 2560);
    text_index = 0;
}

void banner_pass() {
    scroll_in_character(static_cast<uint8_t>(scroll_text[text_index]));
    ++text_index;
    if (scroll_text[text_index] == 0) text_index = 0;
}

void scroll_in_character(uint8_t ch) {
    const uint8_t* font = rom_font_8x8();
    for (int i = 0; i < 8; ++i) glyph_rows[i] = font[8 * ch + i];
    for (int bit = 0; bit < 8; ++bit) scroll_in_column(static_cast<uint8_t>(0x80 >> bit));
}

void scroll_in_column(uint8_t mask) {
    for (int r = 0; r < 8; ++r) {
        uint8_t* row = scroll_buffer + 320 * r;
        for (int x = 0; x < 319; ++x) row[x] = row[x + 1];
        row[319] = (glyph_rows[r] & mask) ? static_cast<uint8_t>(160 + 10 * r) : 0;
    }
    copy_band_background();
    // A set text pixel covers the picture, a clear one leaves it. Written
    // as a choice rather than a branch: text and gaps alternate all over
    // the band, which no branch predictor follows, and a choice compiles
    // to whole-register selects.
    for (int i = 0; i < 2560; ++i) band_buffer[i] = scroll_buffer[i] != 0 ? scroll_buffer[i] : band_buffer[i];
    copy_to_frame_buffer(6080, band_buffer, 2560);
    wait_for_next_retrace();
}

void copy_band_background() { memcpy(band_buffer, picture + 6080, 2560); }
