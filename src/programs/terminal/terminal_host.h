// The terminal host: the emulated PC in a terminal, in real time.
//
// Each frame the machine completes is due at its own time on the
// advert's clock, reckoned from the first; the host sleeps until then,
// reading keys and feeding the line meanwhile. A due frame is drawn only
// when what waits of the last update goes by the next frame (line_output.h):
// the frames made while the line is busy are dropped. On a line of a set
// speed an update is at most what the line carries in a twentieth of a
// second, the difference between what the caller's screen shows and the
// frame (cell_encoder.h, sixel_picture.h), so what a dropped frame changed
// goes with a later update, and the terminal shows where the advert is,
// never where it was, however slow the line. A frame is drawn as cells
// (cells.h): the picture as half-blocks fitted to the terminal, of which
// only the rows the frame-delta service names (feature/screen) are
// scanned out and reduced again, the banner's row as its letters where
// the grid is too coarse for its glyphs (banner_text.h); the text mode's
// screens as text with the terminal's cursor at the PC's. In sixel mode
// the picture is sixel bands instead, the text screens still text.
//
// Keys typed become BIOS codes in the machine's keyboard buffer
// (feature/keys). On a telnet line (telnet_line.h) the bytes both ways go
// through the protocol: what is read is the caller's data, commands and
// answers apart, and what is sent has its 0xFF doubled; a size the
// caller tells (NAWS) fits the picture again as a resize does. With a
// time to give up (a door's idle limit, the caller's time left), Enter
// is pressed for the caller when it comes: the banner ends, the notice
// shows, the door returns. An exit signal ends the run with 128 + the signal, a
// lost terminal or caller with 0, both from whichever call of the
// machine the host is in (pc::run_stopped).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "feature/keys/terminal_keys.h"
#include "feature/screen/frame_delta.h"
#include "feature/screen/row_bands.h"
#include "programs/terminal/banner_text.h"
#include "programs/terminal/capabilities.h"
#include "feature/cells/cell_encoder.h"
#include "programs/terminal/line_output.h"
#include "programs/terminal/sixel_picture.h"
#include "programs/terminal/telnet_line.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace terminal {

struct host_settings {
    int in = 0, out = 1;
    mode shown_as = mode::cp437;
    terminal_facts facts;
    uint32_t bits_per_second = 0;
    bool input_is_terminal = true;   // its end is the caller's hang-up
    std::shared_ptr<telnet_line> telnet;   // the line is telnet (a door's socket)
    double key_after = 0;            // seconds from the start to press Enter for an idle caller; 0: never
};

// The encoding of a mode: colours, characters, synchronized updates.
cells::encoding encoding_for(mode m);

class terminal_host : public pc::host {
public:
    terminal_host(pc::machine& pc, const host_settings& settings);

    // Draws the screen the machine shows now (the DOS prompt).
    void start(const std::vector<uint8_t>& typed);
    void frame_drawn(const pc::machine& pc, uint64_t frame) override;
    void waiting(pc::machine& pc, pc::wait_kind kind) override;
    void observe(const pc::machine& pc, const pc::machine_event& e) override;
    // After the program: the last screen drawn and sent whole.
    void finish();
    // Sends `bytes` last, at the line's pace, for at most `seconds`.
    void send_last(const std::string& bytes, double seconds);

    uint64_t frames_made() const { return made_; }
    uint64_t frames_shown() const { return shown_; }
    uint64_t bytes_sent() const { return output_.bytes_sent(); }
    bool lost() const { return (output_.lost() && !output_.error()) || lost_; }
    int output_error() const { return output_.error(); }

private:
    void fit();
    size_t update_budget() const;
    bool line_ready() const;
    void draw();
    void draw_cells(bool text);   // half-blocks, or the text screen as text
#ifdef VORLANMERE_SIXEL
    void draw_sixels();
#endif
    void picture_rows(int first, int last);
    void wait_until(double t);
    void take_input(int timeout_ms);
    void check_exit();
    void queue(const std::string& bytes);
    void heard(std::span<const uint8_t> bytes);
    void give_up_when_idle();
    double due(uint64_t frame) const;

    pc::machine& pc_;
    host_settings settings_;
    line_output output_;
    cells::cell_encoder encoder_;
    keys::terminal_input keys_;
    std::unique_ptr<pc::screen_image> image_ = std::make_unique<pc::screen_image>();
    std::vector<pc::rgb32> reduced_;
    screen::frame_delta changes_;
    screen::row_bands changed_rows_ = screen::row_runs();
    bool picture_known_ = false;   // image_ and reduced_ hold the picture as last drawn
    std::unique_ptr<sixel_picture> sixel_;   // sixel mode, the picture fitted
    bool sixels_shown_ = false;              // the screen shows the picture in sixels
    cells::picture_place place_;
    banner_reader banner_;   // the banner's letters, where the band is too small for them
    cells::grid target_;
    std::string bytes_;
    size_t budget_ = std::numeric_limits<size_t>::max();   // of the update being drawn
    std::vector<uint16_t> codes_;
    double quiet_since_ = 0;   // the last input, for a held Escape
    bool anchored_ = false;
    uint64_t anchor_frame_ = 0;
    double anchor_time_ = 0;
    uint64_t made_ = 0;
    uint64_t shown_ = 0;
    bool lost_ = false;
    double started_ = 0;
    bool key_given_ = false;
    std::string wire_;
    std::vector<uint8_t> data_;
};

}  // namespace terminal
