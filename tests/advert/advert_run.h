// A whole advert run on the headless host, recorded as a viewer would see
// it: every event the program caused, every frame that was drawn (mode,
// palette and band), and the screen after the reveal's first and last
// steps. Plus a model of what the banner must show after n steps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "pc/machine.h"

namespace advert_test {

using palette = std::array<pc::dac_entry, 256>;
using band = std::array<uint8_t, 2560>;

constexpr pc::picoseconds ms = pc::ps_per_ms;

struct recorded_event {
    pc::event_kind kind;
    uint32_t value;
    uint32_t count;
    pc::picoseconds at;
    uint64_t frame;    // the frame in progress (or next, during blanking)
    palette dac;       // left empty for the reveal's row copies
    std::string text;
};

struct recorded_frame {
    uint64_t number;
    uint8_t mode;
    palette dac;
    band shown_band;
    int banner_steps;   // banner steps written before the frame was drawn
};

// The phase each event belongs to, as the screen tells it.
enum class phase_token { mode_13h, reveal_row, banner_step, no_key, key_waiting, key_read, mode_03h, text_colour, text };
phase_token token_of(const recorded_event& e);

struct advert_run {
    pc::machine machine{dos_program_name};
    headless::headless_host host;
    std::vector<recorded_event> events;
    std::vector<recorded_frame> frames;
    std::vector<uint8_t> screen_after_first_reveal_step;
    std::vector<uint8_t> screen_after_last_reveal_step;
    // At the reveal's first row copy: the palette, and whether the rest of
    // the screen was still colour 0.
    palette dac_at_reveal_start{};
    bool rest_black_at_reveal_start = false;
    palette power_on_dac;
    std::vector<uint8_t> codes_read;
    int banner_steps = 0;

    advert_run();
    void run();

    // Indices into events.
    std::vector<size_t> events_of(phase_token t) const;
    size_t first(phase_token t) const;
    // Key tests before the first key read: one per pass of the key-wait loop.
    int passes() const;
};

std::unique_ptr<advert_run> make_run();

// The events of a run as runs of equal phase tokens, and the runs a
// whole advert must show for a number of passes and of codes read.
using phase_runs = std::vector<std::pair<phase_token, int>>;
phase_runs runs_of(const advert_run& r);
phase_runs expected_runs(int passes, int codes_read);

// What the band must show after `steps` banner steps since reset_banner:
// the picture, with each set glyph bit in its row colour on top.
band expected_band(long steps);
band band_of(const std::array<uint8_t, 65536>& graphics);

// The picture palette, and the DAC after n rotations of the eye colours
// starting from `start`.
palette picture_palette_entries();
palette rotated_eyes(const palette& start, int rotations);
// Each component lowered by k, not below 0; or raised toward a target.
palette faded(const palette& start, int k);

}  // namespace advert_test
