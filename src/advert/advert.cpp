#include "advert/advert.h"

#include "display/platform.h"

// Placeholder until the sequence is written.
void run_advert() {
    bios_set_video_mode(0x13);
    while (!dos_key_waiting()) wait_for_next_retrace();
    dos_read_key();
    bios_set_video_mode(0x03);
}
