// Placeholder picture until the painter's picture is built in.
#include <cstdint>

extern const uint8_t picture[64000] = {};
extern const uint8_t picture_palette[768] = {};
