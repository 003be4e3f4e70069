// The emulated PC: a VGA card, the BIOS, the keyboard, DOS's console, and
// a virtual clock, as far as a DOS program of 1994 can observe them.
//
// The machine holds the state; the program's platform services call its
// operations, each of which costs the virtual time that it would take on
// the PC the program was written for (see clock.h). Every time the clock
// crosses the end of a frame's display the host is told that frame is
// complete, so a host sees exactly the frames a monitor would have shown.
#pragma once

#include <array>
#include <cstdint>

#include "pc/clock.h"
#include "pc/console.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/vga_dac.h"

namespace pc {

constexpr int text_columns = 80;
constexpr int text_rows = 25;

// DOS's prompt, drive C's root being the current folder.
constexpr char dos_prompt[] = "C:\\>";

class machine {
public:
    // Power-on: mode 03h with the command that started the program
    // showing after DOS's prompt, clock at 0. The command is the host's
    // to say (a board's program name, up to a line); the PC knows no
    // board.
    explicit machine(const char* started_command = "");

    void attach(host* h) { host_ = h; }

    // Program start: the console takes its idea of the screen, once.
    void start_program();

    // Platform services.
    void port_out(uint16_t port, uint8_t value);
    uint8_t port_in(uint16_t port);
    void set_video_mode(uint8_t mode);
    void copy_to_frame_buffer(uint16_t offset, const uint8_t* source, uint16_t count);
    void wait_milliseconds(uint16_t milliseconds);
    void wait_for_next_retrace();
    uint8_t key_waiting();
    uint8_t read_key();
    void text_colour(uint8_t colour);
    void write_text(const char* text);

    // The state a display, a test or a snapshot looks at.
    picoseconds now() const { return now_; }
    uint8_t mode() const { return mode_; }
    const vga_dac& dac() const { return dac_; }
    vga_dac& dac() { return dac_; }
    const std::array<uint8_t, 65536>& graphics_memory() const { return graphics_; }
    std::array<uint8_t, 65536>& graphics_memory() { return graphics_; }
    const std::array<uint8_t, 2 * text_columns * text_rows>& text_memory() const { return text_; }
    std::array<uint8_t, 2 * text_columns * text_rows>& text_memory() { return text_; }
    // Attribute controller palette registers: text colour -> DAC index.
    const std::array<uint8_t, 16>& attribute_palette() const { return attribute_palette_; }
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    void set_cursor(int row, int column);
    keyboard& keys() { return keyboard_; }
    const keyboard& keys() const { return keyboard_; }
    // The frame whose display is in progress (or, during blanking, next).
    uint64_t frame_number() const { return next_frame_; }
    void set_console_sink(console_sink* sink) { console_.set_sink(sink); }
    uint8_t console_attribute() const { return console_.attribute(); }
    // The command line DOS read last: its line editor's template.
    const char* last_command() const { return last_command_.data(); }
    void set_last_command(const char* line);

    // Advances virtual time, telling the host about each frame completed
    // on the way. Hosts use it to idle the machine (after the program).
    void advance(picoseconds cost);

private:
    void emit(const machine_event& e) {
        if (host_) host_->observe(*this, e);
    }
    void wait(wait_kind kind) {
        end_poll_run();
        if (host_) host_->waiting(*this, kind);
    }
    // Every operation that costs time or waits for the host goes through
    // advance_to() or wait(), and each ends a run of status reads there:
    // a run is 3DAh read after 3DAh with nothing between that takes time
    // or asks the host in.
    void end_poll_run() { poll_run_ = 0; }
    void advance_to(picoseconds t);
    uint8_t input_status();
    void mode_13h();
    void mode_03h();
    void show_started_command(const char* command);

    host* host_ = nullptr;
    picoseconds now_ = 0;
    uint64_t next_frame_ = 0;         // the next frame to be reported drawn
    picoseconds next_frame_drawn_;    // when it will be
    uint32_t poll_run_ = 0;   // consecutive reads of 3DAh (see end_poll_run)
    picoseconds status_frame_start_ = 0;   // the frame input_status() last looked at
    picoseconds status_frame_end_ = 0;
    uint8_t mode_ = 0x03;
    vga_dac dac_;
    keyboard keyboard_;
    std::array<uint8_t, 65536> graphics_{};
    std::array<uint8_t, 2 * text_columns * text_rows> text_{};
    std::array<uint8_t, 16> attribute_palette_{};
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    text_console console_;
    std::array<char, 128> last_command_{};
};

}  // namespace pc
