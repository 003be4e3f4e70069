// The fade-in runs toward the picture palette, not the text palette: on
// the text screen only entries 0 (background) and 7 (text) are in view,
// and the picture palette's 0 and 7 are the text mode's own, so the
// notice rises to its ordinary look; then all 256 entries are made the
// text mode's again.
#include "advert/closing_screen.h"

#include "display/display.h"
#include "display/platform.h"
#include "effects/fades.h"

void show_closing_screen() {
    // The text mode's palette as the BIOS set it, held for this phase.
    dac_colour saved_text_palette[256];
    for (int i = 0; i < 256; ++i) {
        int16_t red, green, blue;
        get_dac_entry(static_cast<uint8_t>(i), red, green, blue);
        saved_text_palette[i].red = static_cast<uint8_t>(red);
        saved_text_palette[i].green = static_cast<uint8_t>(green);
        saved_text_palette[i].blue = static_cast<uint8_t>(blue);
    }
    blacken_palette();
    console_text_colour(7);
    console_write(closing_line_1);
    console_write(closing_line_2);
    console_write(closing_line_3);
    fade_in_to_picture_palette();
    for (int i = 0; i < 256; ++i)
        set_dac_entry(static_cast<uint8_t>(i), saved_text_palette[i].red, saved_text_palette[i].green,
                      saved_text_palette[i].blue);
}
