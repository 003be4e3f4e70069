// The run's timeline as JSON lines: what the program did, as the machine
// saw it, each with the virtual time and the frame in progress.
//
// Events: "program_start"; "mode_set" (mode "13h" or "03h"); the reveal
// as "reveal_start" and "reveal_end" (the first and the last copy into
// the frame buffer that is not a banner step, with the number of copies);
// "banner_character" for every eight banner steps (eight writes of the
// 2560-byte band at offset 6080), timed at the eighth, with the
// character read back off the screen against the ROM font where that is
// unambiguous; "key_press" (the recorder's key arriving), "key_waiting"
// (a key test that found one), "key_read"; "text_colour";
// "console_write" with the bytes as text; "program_end"; "dos_prompt"
// (DOS's prompt shown, the keys left waiting read at it); "recording_end".
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "feature/recording/advert_facts.h"
#include "pc/machine.h"

namespace recorder {

class timeline {
public:
    explicit timeline(FILE* out) : out_(out) {}

    void program_started(const pc::machine& pc);
    void observe(const pc::machine& pc, const pc::machine_event& e);
    void key_pressed(const pc::machine& pc, uint16_t code);
    void program_ended(const pc::machine& pc);
    void dos_prompt(const pc::machine& pc);
    void recording_ended(pc::picoseconds at, uint64_t frame);

    uint64_t banner_characters() const { return band_writes_ / advert_facts::steps_per_character; }
    bool ok() const { return ok_; }

private:
    void line(pc::picoseconds at, uint64_t frame, const char* event, const std::string& fields = "");
    void band_written(const pc::machine& pc);
    void end_reveal();

    FILE* out_;
    bool ok_ = true;
    bool revealing_ = false;
    uint32_t reveal_copies_ = 0;
    pc::picoseconds last_copy_at_ = 0;
    uint64_t last_copy_frame_ = 0;
    uint64_t band_writes_ = 0;
};

// The character whose ROM glyph the band's rightmost eight columns show
// over the picture, when exactly one fits (a printable one preferred).
std::optional<uint8_t> character_in_band(const pc::machine& pc);

}  // namespace recorder
