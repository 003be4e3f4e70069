/*
 * Turns what the emulated machine reports into JSON lines, one object per event, stamped with
 * virtual time and frame number. observe() sorts frame buffer writes into two kinds: writes of
 * exactly the banner's band are counted into characters, and the rest are folded into one reveal
 * with a start and an end line. A pending reveal is state shared between calls, so the events that
 * close it go through end_reveal() before writing their own line. Write errors are collected in
 * ok_ instead of being returned.
 */
#include "feature/recording/timeline.h"

#include "feature/recording/advert_facts.h"
#include "feature/recording/decimal_time.h"
#include "feature/recording/json_text.h"
#include "pc/rom_font.h"

namespace recorder {

namespace {

namespace facts = advert_facts;

// JSON has no hexadecimal numbers, so the value goes out as a quoted string. digits is a minimum
// width: 0x1B with 4 gives "0x001B". The buffer holds up to seven digits.
std::string hex_word(uint32_t value, int digits) {
    char text[12];
    std::snprintf(text, sizeof text, "\"0x%0*X\"", digits, value);
    return text;
}

std::string hex_byte(uint32_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// Compares all 64 pixels, the clear ones too: those must show the picture behind the band, so a
// glyph with extra or missing dots does not fit.
bool glyph_fits(const pc::machine& pc, const uint8_t* glyph) {
    const uint8_t* screen = pc.graphics_memory().data();
    for (int r = 0; r < facts::band_rows; ++r)
        for (int c = 0; c < 8; ++c) {
            const uint32_t at = facts::band_offset + static_cast<uint32_t>(320 * r + facts::glyph_column + c);
            // The top bit of a font byte is the leftmost pixel: c = 2 tests 0x20.
            const bool set = glyph[r] & (0x80 >> c);
            const uint8_t expected = set ? facts::glyph_colour(r) : facts::band_background(at);
            if (screen[at] != expected) return false;
        }
    return true;
}

}  // namespace

std::optional<uint8_t> character_in_band(const pc::machine& pc) {
    const auto& font = pc::rom_font_8x8_table();
    int printable = -1, printable_count = 0, any = -1, any_count = 0;
    for (int ch = 0; ch < 128; ++ch) {
        if (!glyph_fits(pc, font.data() + 8 * ch)) continue;
        any = ch, ++any_count;
        if (ch >= 0x20 && ch < 0x7F) printable = ch, ++printable_count;
    }
    // Codes may share a glyph. If 0x00 and 0x20 both fit, any_count is 2 but printable_count is 1,
    // and the answer is 0x20; two printable fits give no answer.
    if (printable_count == 1) return static_cast<uint8_t>(printable);
    if (any_count == 1) return static_cast<uint8_t>(any);
    return std::nullopt;
}

// fields must be finished JSON members without a leading comma. With no stream nothing is written,
// but the callers' counting still goes on.
void timeline::line(pc::picoseconds at, uint64_t frame, const char* event, const std::string& fields) {
    if (!out_) return;
    const int written = std::fprintf(out_, "{\"t\":%s,\"frame\":%llu,\"event\":\"%s\"%s%s}\n",
                                     format_seconds(at).c_str(), static_cast<unsigned long long>(frame), event,
                                     fields.empty() ? "" : ",", fields.c_str());
    if (written < 0) ok_ = false;
}

void timeline::program_started(const pc::machine& pc) { line(pc.now(), pc.frame_number(), "program_start"); }

void timeline::end_reveal() {
    if (!revealing_) return;
    revealing_ = false;
    // Stamped with the last copy, not the present moment, so this line can carry an earlier time
    // than a key_press line written before it.
    line(last_copy_at_, last_copy_frame_, "reveal_end", "\"copies\":" + std::to_string(reveal_copies_));
}

void timeline::band_written(const pc::machine& pc) {
    // Counted over the whole run: with eight steps to a character, the 8th write gives n = 1 and
    // the 16th n = 2.
    if (++band_writes_ % facts::steps_per_character != 0) return;
    std::string fields = "\"n\":" + std::to_string(band_writes_ / facts::steps_per_character);
    if (const auto ch = character_in_band(pc)) {
        const char text = static_cast<char>(*ch);
        // The explicit length of 1 keeps a character with code 0 from becoming an empty string.
        fields += ",\"char\":" + json_string_cp437(std::string_view(&text, 1));
    }
    line(pc.now(), pc.frame_number(), "banner_character", fields);
}

void timeline::observe(const pc::machine& pc, const pc::machine_event& e) {
    const bool band = e.kind == pc::event_kind::frame_buffer_write && e.value == facts::band_offset &&
                      e.count == facts::band_bytes;
    if (e.kind == pc::event_kind::frame_buffer_write && !band) {
        if (!revealing_) {
            revealing_ = true;
            reveal_copies_ = 0;
            line(pc.now(), pc.frame_number(), "reveal_start");
        }
        ++reveal_copies_;
        last_copy_at_ = pc.now();
        last_copy_frame_ = pc.frame_number();
        return;
    }
    // Any event but another copy closes the reveal, even a key test that found nothing and writes
    // no line itself.
    end_reveal();
    switch (e.kind) {
    case pc::event_kind::frame_buffer_write:
        band_written(pc);
        break;
    case pc::event_kind::mode_set:
        line(pc.now(), pc.frame_number(), "mode_set", "\"mode\":\"" + hex_byte(e.value) + "h\"");
        break;
    case pc::event_kind::key_test:
        if (e.value) line(pc.now(), pc.frame_number(), "key_waiting");
        break;
    case pc::event_kind::key_read:
        line(pc.now(), pc.frame_number(), "key_read", "\"code\":" + hex_word(e.value, 2));
        break;
    case pc::event_kind::text_colour:
        line(pc.now(), pc.frame_number(), "text_colour", "\"colour\":" + std::to_string(e.value));
        break;
    case pc::event_kind::console_write:
        line(pc.now(), pc.frame_number(), "console_write", "\"text\":" + json_string_cp437(e.text ? e.text : ""));
        break;
    }
}

// A key may arrive during the reveal; that does not end it.
void timeline::key_pressed(const pc::machine& pc, uint16_t code) {
    line(pc.now(), pc.frame_number(), "key_press", "\"code\":" + hex_word(code, 4));
}

void timeline::program_ended(const pc::machine& pc) {
    // A reveal still open must be closed first, so that its end line precedes program_end.
    end_reveal();
    line(pc.now(), pc.frame_number(), "program_end");
}

void timeline::dos_prompt(const pc::machine& pc) { line(pc.now(), pc.frame_number(), "dos_prompt"); }

void timeline::recording_ended(pc::picoseconds at, uint64_t frame) {
    end_reveal();
    line(at, frame, "recording_end");
    // Buffered output may fail only when flushed, so ok() is conclusive only after this call. The
    // stream stays open.
    if (out_ && std::fflush(out_) != 0) ok_ = false;
}

}  // namespace recorder
