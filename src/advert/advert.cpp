// The order of the phases, the key-wait loop and the consumption of the
// key. The loop has no wait of its own: the banner's steps set its pace,
// and a key is noticed only at the end of the pass it arrives in.
#include "advert/advert.h"

#include "advert/closing_screen.h"
#include "display/display.h"
#include "display/platform.h"
#include "effects/banner.h"
#include "effects/eye_colours.h"
#include "effects/fades.h"

// An extended key leaves its scan code waiting behind the 0, and a second
// key may be waiting too: one more code is taken so that neither reaches
// the shell. Which key it was makes no difference.
static void consume_key() {
    dos_read_key();
    if (dos_key_waiting()) dos_read_key();
}

void run_advert() {
    fade_out_display();
    set_video_mode(0x13);
    blacken_palette();
    load_picture_palette();
    reveal_picture();
    reset_banner();
    do {
        banner_pass();
        rotate_eye_colours();
    } while (!dos_key_waiting());
    consume_key();
    fade_out_display();
    set_video_mode(0x03);
    show_closing_screen();
}
