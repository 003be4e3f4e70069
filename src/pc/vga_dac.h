// The VGA's digital-to-analogue converter (DAC) and its port interface.
//
// The DAC holds 256 colours of three 6-bit components. Programs reach it
// through four ports:
//   3C6h  PEL mask: ANDed with every pixel's colour index at scan-out.
//   3C7h  write: sets the read index (and, as on real cards, the write
//         index to that value + 1); read: the DAC state, 3 after a read
//         index was set, 0 after a write index was set.
//   3C8h  write: sets the write index; read: the write index.
//   3C9h  data. Writes collect red, green, blue (each masked to 6 bits);
//         the entry changes when the third arrives, then the write index
//         advances. Reads return red, green, blue of the read index, then
//         the read index advances. Reads and writes share one component
//         counter, which a write to 3C7h or 3C8h resets.
// Indices wrap from 255 to 0. The DAC is all black at power-on.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct dac_entry {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const dac_entry&) const = default;
};

class vga_dac {
public:
    void write_port(uint16_t port, uint8_t value);
    uint8_t read_port(uint16_t port);

    // Direct access for the BIOS mode set and scan-out.
    const std::array<dac_entry, 256>& entries() const { return entries_; }
    void set_entry(uint8_t index, dac_entry colour);
    uint8_t pel_mask() const { return pel_mask_; }
    void set_pel_mask(uint8_t mask) { pel_mask_ = mask; }

private:
    void set_write_index(uint8_t index);

    std::array<dac_entry, 256> entries_{};
    std::array<uint8_t, 3> latch_{};
    uint8_t write_index_ = 0;
    uint8_t read_index_ = 0;
    uint8_t component_ = 0;
    bool reading_ = false;
    uint8_t pel_mask_ = 0xFF;
};

}  // namespace pc
