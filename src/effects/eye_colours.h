// The faces' pupils: two runs of DAC entries whose one dark colour moves
// one place per banner character. The colours live only in the DAC.
#pragma once

#include <cstdint>

// Every entry of first..last takes the colour of the entry above it; the
// last takes the colour the first had.
void rotate_dac_range(uint8_t first, uint8_t last);
// The small faces' eyes (48-51), then the large face's (52-57).
void rotate_eye_colours();
