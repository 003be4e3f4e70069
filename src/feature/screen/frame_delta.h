// What changed on the screen since a host last looked, told from the
// VGA's own state: the one answer every host builds on before it scans
// out, scales or records a frame.
//
// In mode 13h the picture is the 64 000 bytes of the frame buffer through
// the PEL mask and the DAC's 256 colours. While the PEL mask stays as it
// was, a row of the picture changed when its 320 bytes did, or when one of
// them selects a DAC entry that changed (a palette step, a fade): each
// row's set of byte values, kept as its bytes change, is tested against
// the set of bytes that select a changed entry. A frame that changed
// nothing needs no scan-out at all. The rows named may include a few that
// look the same (bytes that differ only in bits the mask hides), never
// miss one. When the PEL mask changed the answer is "the whole picture":
// the host compares the picture itself.
//
// In text mode the picture follows from the text memory, the colours
// (DAC, attribute palette, PEL mask), the cursor's place and the blink
// phase, the frame number's eighths (the cursor blinks every 16 frames,
// showing for the first 8, and blinking characters every 32): when all of
// those are as at the last look, the picture is too; otherwise it is
// "the whole picture" again.
//
// A host that sees the program's every write to the frame buffer (the
// machine's frame_buffer_write and mode_set events) tells them here, and
// then only the rows written since the last look are compared: a banner
// step touches 8 rows of 200, and the other 192 need not be read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "feature/screen/row_bands.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/scan_out.h"
#include "pc/vga_dac.h"

namespace screen {

// A set of byte values, a bit each.
using byte_set = std::array<uint64_t, 4>;

enum class screen_change {
    none,    // the picture is the one at the last look
    rows,    // only the rows named changed (mode 13h)
    whole,   // the rows cannot be told: compare the whole picture
};

class frame_delta {
public:
    frame_delta();

    // What changed since the last look at frame `frame`; the changed rows,
    // when they are told, in exact runs into `rows` (cleared first). Every
    // look takes the machine's state as the new reference.
    screen_change look(const pc::machine& pc, uint64_t frame, row_bands& rows);

    // The machine's events: its frame buffer writes and mode sets.
    void observe(const pc::machine_event& e);
    // The program wrote `count` bytes of the frame buffer from `offset`.
    // Once told one write, every later one must be told, or a row changed
    // behind its back goes unseen.
    void written(uint32_t offset, uint32_t count);

private:
    struct text_state {
        std::array<uint8_t, 2 * pc::text_columns * pc::text_rows> memory{};
        std::array<pc::dac_entry, 256> dac{};
        std::array<uint8_t, 16> attribute_palette{};
        uint8_t pel_mask = 0;
        int cursor_row = 0, cursor_column = 0;
        uint64_t phase = 0;
        bool operator==(const text_state&) const = default;
    };
    static constexpr uint32_t graphics_bytes = uint32_t{pc::graphics_width} * pc::graphics_height;

    screen_change look_13h(const pc::machine& pc, row_bands& rows);
    void take_whole(const uint8_t* memory);   // the reference for the next look
    bool same_text_screen(const pc::machine& pc, uint64_t frame);

    std::array<bool, pc::graphics_height> written_{};   // rows written since the last look
    bool told_ = false;                                  // writes are told: only written rows are compared
    std::array<uint8_t, graphics_bytes> memory_{};
    std::array<byte_set, pc::graphics_height> row_bytes_{};   // the byte values in each row of memory_
    std::array<pc::dac_entry, 256> colours_{};
    uint8_t pel_mask_ = 0;
    bool known_ = false;   // memory_ and colours_ hold the mode 13h screen of the last look
    std::unique_ptr<text_state> last_text_, text_;
    bool have_text_ = false;   // last_text_ holds the text screen of the last look
};

}  // namespace screen
