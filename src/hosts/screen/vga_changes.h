// Which rows of the picture changed, told from the VGA's own state.
//
// In mode 13h the picture is the 64 000 bytes of the frame buffer through
// the PEL mask and the DAC's 256 colours. While the PEL mask stays as it
// was, a row of the picture changed when its 320 bytes did, or when one of
// them selects a DAC entry that changed (a palette step, a fade): each
// row's set of byte values, kept as its bytes change, is tested against
// the set of bytes that select a changed entry. A frame that changed
// nothing needs no scan-out at all. The rows named may include a few that
// look the same (bytes that differ only in bits the mask hides), never
// miss one.
// When the PEL mask changed or the screen is in text mode, the answer is
// "unknown" and the picture itself is compared.
//
// A host that sees the program's every write to the frame buffer (the
// machine's frame_buffer_write and mode_set events) tells them here, and
// then only the rows written since the last call are compared: a banner
// step touches 8 rows of 200, and the other 192 need not be read.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/screen/sharp_scaler.h"
#include "pc/machine.h"
#include "pc/vga_dac.h"

namespace screen {

// A set of byte values, a bit each.
using byte_set = std::array<uint64_t, 4>;

class vga_changes {
public:
    // The rows changed since the last call, in bands of consecutive rows;
    // false when they cannot be told from the VGA's state (see above). Every call takes
    // the machine's state as the new reference.
    bool changed_rows(const pc::machine& pc, std::vector<row_range>& rows);

    // The program wrote `count` bytes of the frame buffer from `offset`.
    // Once told one write, every later one must be told, or a row changed
    // behind its back goes unseen.
    void written(uint32_t offset, uint32_t count);

private:
    std::array<bool, 200> written_{};   // rows written since the last call
    bool told_ = false;                 // writes are told: only written rows are compared
    std::array<uint8_t, 64000> memory_{};
    std::array<byte_set, 200> row_bytes_{};   // the byte values in each row of memory_
    std::array<pc::dac_entry, 256> colours_{};
    uint8_t pel_mask_ = 0;
    bool known_ = false;   // memory_ and colours_ hold a mode 13h screen
};

}  // namespace screen
