// The display mode: the video BIOS mode set, AH = 0, AL = mode.
#include "display/display.h"
#include "display/platform.h"

void set_video_mode(uint8_t mode) { bios_set_video_mode(mode); }
