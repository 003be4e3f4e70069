/*
 * Records one advert run and models what it should have shown, so that the two can be compared.
 * The constructor hooks the host's event and frame callbacks, which fill the lists while run()
 * plays the advert; the query methods then sort the stored events into phases through token_of.
 * The free functions at the end compute the expected phases, band and palettes without touching
 * the machine.
 */
#include "advert_run.h"

#include <algorithm>
#include <cstring>

#include "advert/advert.h"
#include "display/display.h"
#include "effects/banner.h"
#include "pc/rom_font.h"

namespace advert_test {

// Only a write of 2560 bytes at offset 6080 (320 * 19, so eight rows from row 19) is a banner
// step; every other frame buffer write counts as a reveal row. Likewise any mode but 0x13 counts
// as mode_03h.
phase_token token_of(const recorded_event& e) {
    switch (e.kind) {
    case pc::event_kind::mode_set: return e.value == 0x13 ? phase_token::mode_13h : phase_token::mode_03h;
    case pc::event_kind::frame_buffer_write:
        return e.count == 2560 && e.value == 6080 ? phase_token::banner_step : phase_token::reveal_row;
    case pc::event_kind::key_test: return e.value ? phase_token::key_waiting : phase_token::no_key;
    case pc::event_kind::key_read: return phase_token::key_read;
    case pc::event_kind::text_colour: return phase_token::text_colour;
    case pc::event_kind::console_write: return phase_token::text;
    }
    return phase_token::text;
}

// Both callbacks capture this, so the object must stay at its address once built; make_run hands
// it out by pointer.
advert_run::advert_run() : power_on_dac(machine.dac().entries()) {
    host.on_event = [this](const pc::machine& m, const pc::machine_event& e) {
        recorded_event r{e.kind, e.value, e.count, m.now(), m.frame_number(), {}, e.text ? e.text : ""};
        const phase_token t = token_of(r);
        if (t != phase_token::reveal_row) r.dac = m.dac().entries();
        if (t == phase_token::banner_step) ++banner_steps;
        if (t == phase_token::key_read) codes_read.push_back(static_cast<uint8_t>(e.value));
        // Holds only until the first step's screen is stored below, so later copies to the bottom
        // row leave these two values alone.
        if (t == phase_token::reveal_row && e.value == 320 * 199 && screen_after_first_reveal_step.empty()) {
            dac_at_reveal_start = m.dac().entries();
            const auto& g = m.graphics_memory();
            rest_black_at_reveal_start = std::all_of(g.begin(), g.begin() + 320 * 199, [](uint8_t b) { return b == 0; });
        }
        // A copy to offset 0 is taken as the end of a reveal step. The first one fills both
        // screens, and each later one replaces only the last.
        if (t == phase_token::reveal_row && e.value == 0) {
            std::vector<uint8_t> screen(m.graphics_memory().begin(), m.graphics_memory().begin() + 64000);
            if (screen_after_first_reveal_step.empty()) screen_after_first_reveal_step = screen;
            screen_after_last_reveal_step = std::move(screen);
        }
        events.push_back(std::move(r));
    };
    host.on_frame = [this](const pc::machine& m, uint64_t number) {
        frames.push_back({number, m.mode(), m.dac().entries(), band_of(m.graphics_memory()), banner_steps});
    };
}

// Nothing recorded is cleared here, so a second call would append to the first run's events.
void advert_run::run() { headless::run_program(machine, host, run_advert); }

std::vector<size_t> advert_run::events_of(phase_token t) const {
    std::vector<size_t> found;
    for (size_t i = 0; i < events.size(); ++i)
        if (token_of(events[i]) == t) found.push_back(i);
    return found;
}

// Gives events.size() when no event matches: check before indexing.
size_t advert_run::first(phase_token t) const {
    for (size_t i = 0; i < events.size(); ++i)
        if (token_of(events[i]) == t) return i;
    return events.size();
}

// The test that finds the key is counted too; with no key read, all tests are.
int advert_run::passes() const {
    int tests = 0;
    for (const recorded_event& e : events) {
        const phase_token t = token_of(e);
        if (t == phase_token::key_read) break;
        if (t == phase_token::no_key || t == phase_token::key_waiting) ++tests;
    }
    return tests;
}

std::unique_ptr<advert_run> make_run() { return std::make_unique<advert_run>(); }

phase_runs runs_of(const advert_run& r) {
    phase_runs runs;
    for (const recorded_event& e : r.events) {
        const phase_token t = token_of(e);
        if (!runs.empty() && runs.back().first == t)
            ++runs.back().second;
        else
            runs.push_back({t, 1});
    }
    return runs;
}

phase_runs expected_runs(int passes, int codes_read) {
    using enum phase_token;
    // 20100 is 1 + 2 + ... + 200.
    phase_runs runs = {{mode_13h, 1}, {reveal_row, 20100}};
    for (int p = 1; p < passes; ++p) {
        runs.push_back({banner_step, 8});
        runs.push_back({no_key, 1});
    }
    runs.push_back({banner_step, 8});
    runs.push_back({key_waiting, 1});
    runs.push_back({key_read, 1});
    // A second code is read after one more test that finds it waiting; otherwise that test finds
    // no key.
    if (codes_read == 2) {
        runs.push_back({key_waiting, 1});
        runs.push_back({key_read, 1});
    } else {
        runs.push_back({no_key, 1});
    }
    for (auto run : {std::pair{mode_03h, 1}, {text_colour, 1}, {text, 3}}) runs.push_back(run);
    return runs;
}

band expected_band(long steps) {
    const auto& font = pc::rom_font_8x8_table();
    const long text_length = static_cast<long>(std::strlen(scroll_text));
    band b{};
    for (int x = 0; x < 320; ++x) {
        // After 1 step only x = 319 has step 1, and the columns left of it still show the picture;
        // after 320 steps x = 0 has it.
        const long step = steps - 319 + x;   // the step that brought this column in, from 1
        for (int r = 0; r < 8; ++r) {
            uint8_t pixel = picture[6080 + 320 * r + x];
            if (step >= 1) {
                const long character = (step - 1) / 8;
                const int column = static_cast<int>((step - 1) % 8);
                // The text repeats from its start. The cast keeps characters above 127 from
                // becoming a negative font index where char is signed.
                const uint8_t ch = static_cast<uint8_t>(scroll_text[character % text_length]);
                if (font[8 * ch + r] & (0x80 >> column)) pixel = static_cast<uint8_t>(160 + 10 * r);
            }
            b[320 * r + x] = pixel;
        }
    }
    return b;
}

band band_of(const std::array<uint8_t, 65536>& graphics) {
    band b;
    std::memcpy(b.data(), graphics.data() + 6080, 2560);
    return b;
}

palette picture_palette_entries() {
    palette p;
    for (int i = 0; i < 256; ++i) p[i] = {picture_palette[3 * i], picture_palette[3 * i + 1], picture_palette[3 * i + 2]};
    return p;
}

// The two groups turn separately, by 4 and by 6: after one rotation entry 48 holds start[49] and
// entry 51 holds start[48]. Rotations must not be negative, or the remainder would reach below the
// group.
palette rotated_eyes(const palette& start, int rotations) {
    palette p = start;
    for (int e = 48; e <= 51; ++e) p[e] = start[48 + (e - 48 + rotations) % 4];
    for (int e = 52; e <= 57; ++e) p[e] = start[52 + (e - 52 + rotations) % 6];
    return p;
}

palette faded(const palette& start, int k) {
    auto lower = [k](uint8_t c) { return static_cast<uint8_t>(c > k ? c - k : 0); };
    palette p;
    for (int i = 0; i < 256; ++i) p[i] = {lower(start[i].red), lower(start[i].green), lower(start[i].blue)};
    return p;
}

}  // namespace advert_test
