#include "pc/machine.h"

#include <cstring>

#include "pc/bios_video.h"
#include "pc/vga_timing.h"

namespace pc {

namespace {

// The BIOS mode set clears video memory through the bus and programs the
// DAC through its ports; it costs what that work costs.
constexpr picoseconds mode_set_cost(size_t bytes_cleared, int dac_entries) {
    return bytes_cleared * video_byte_cost + static_cast<picoseconds>(dac_entries) * 4 * port_access_cost;
}

}  // namespace

machine::machine(const char* started_command) : next_frame_drawn_(frame_drawn(0)) {
    mode_03h();
    show_started_command(started_command);
}

// DOS echoed the command that started the program after its prompt on the
// first row, before any program's console existed, and the Enter that ran
// it left the cursor at the start of the second row. The command is the
// line DOS read last. (dos_screen.h is DOS when the program has returned.)
void machine::show_started_command(const char* command) {
    int column = 0;
    for (const char* text : {static_cast<const char*>(dos_prompt), command})
        for (; *text && column < text_columns; ++text) text_[2 * column++] = static_cast<uint8_t>(*text);
    set_cursor(1, 0);
    set_last_command(command);
}

void machine::start_program() {
    console_.start({text_.data(), text_columns, text_rows, cursor_row_, cursor_column_});
}

void machine::advance_to(picoseconds t) {
    end_poll_run();
    while (next_frame_drawn_ <= t) {
        now_ = next_frame_drawn_;
        const uint64_t drawn = next_frame_++;
        next_frame_drawn_ = frame_drawn(next_frame_);
        if (host_) host_->frame_drawn(*this, drawn);
    }
    if (t > now_) now_ = t;
}

void machine::advance(picoseconds cost) { advance_to(now_ + cost); }

void machine::port_out(uint16_t port, uint8_t value) {
    advance(port_access_cost);
    dac_.write_port(port, value);
}

uint8_t machine::port_in(uint16_t port) {
    if (port != 0x3DA) {
        advance(port_access_cost);
        return dac_.read_port(port);
    }
    // Every read of 3DAh costs its microsecond, so a polling loop sees
    // the status exactly as on the real card; a read is only a little
    // arithmetic here, and the host is asked in only now and then, so a
    // frame of polling costs the host well under a millisecond of CPU.
    const uint8_t status = input_status();
    const uint32_t run = poll_run_ + 1;
    if (run % 64 == 0) wait(wait_kind::retrace_poll);
    advance(port_access_cost);
    poll_run_ = run;   // the read's own wait and cost do not end its run
    return status;
}

uint8_t machine::input_status() {
    if (now_ < status_frame_start_ || now_ >= status_frame_end_) {
        const uint64_t frame = frame_at(now_);
        status_frame_start_ = frame_start(frame);
        status_frame_end_ = frame_start(frame + 1);
    }
    return input_status_in_frame(now_ - status_frame_start_);
}

void machine::set_video_mode(uint8_t mode) {
    if (mode == 0x13) {
        advance(mode_set_cost(64000, 256));
        mode_13h();
    } else {
        advance(mode_set_cost(sizeof text_, 64));
        mode_03h();
    }
    emit({event_kind::mode_set, mode});
}

void machine::mode_13h() {
    mode_ = 0x13;
    graphics_.fill(0);
    const auto& palette = default_palette_13h();
    for (int i = 0; i < 256; ++i) dac_.set_entry(static_cast<uint8_t>(i), palette[i]);
    dac_.set_pel_mask(0xFF);
    attribute_palette_ = attribute_palette_13h();
}

void machine::mode_03h() {
    mode_ = 0x03;
    for (size_t i = 0; i < text_.size(); i += 2) {
        text_[i] = ' ';
        text_[i + 1] = 0x07;
    }
    cursor_row_ = cursor_column_ = 0;
    const auto& palette = text_palette_03h();
    for (int i = 0; i < 64; ++i) dac_.set_entry(static_cast<uint8_t>(i), palette[i]);
    dac_.set_pel_mask(0xFF);
    attribute_palette_ = attribute_palette_03h();
}

void machine::copy_to_frame_buffer(uint16_t offset, const uint8_t* source, uint16_t count) {
    advance(count * video_byte_cost);
    const size_t room = graphics_.size() - offset;
    std::memcpy(graphics_.data() + offset, source, count < room ? count : room);
    emit({event_kind::frame_buffer_write, offset, count});
}

void machine::wait_milliseconds(uint16_t milliseconds) {
    advance(milliseconds * ps_per_ms);
    wait(wait_kind::milliseconds);
}

void machine::wait_for_next_retrace() {
    advance_to(next_retrace_start(now_));
    wait(wait_kind::next_frame);
}

uint8_t machine::key_waiting() {
    wait(wait_kind::key_test);
    const uint8_t answer = keyboard_.key_waiting() ? 0xFF : 0x00;
    emit({event_kind::key_test, answer});
    return answer;
}

uint8_t machine::read_key() {
    // DOS 07h blocks until a key comes; the host delivers keys while the
    // program waits, so wait here as the key test does.
    while (!keyboard_.key_waiting()) {
        wait(wait_kind::key_test);
        if (!keyboard_.key_waiting()) advance(ps_per_ms);
    }
    const uint8_t code = keyboard_.read_key();
    emit({event_kind::key_read, code});
    return code;
}

void machine::text_colour(uint8_t colour) {
    console_.set_colour(colour);
    emit({event_kind::text_colour, colour});
}

void machine::write_text(const char* text) {
    console_.write(text, cursor_row_, cursor_column_);
    emit({event_kind::console_write, 0, 0, text});
}

void machine::set_last_command(const char* line) {
    size_t n = 0;
    for (; line[n] && n + 1 < last_command_.size(); ++n) last_command_[n] = line[n];
    last_command_[n] = 0;
}

void machine::set_cursor(int row, int column) {
    cursor_row_ = row;
    cursor_column_ = column;
}

}  // namespace pc
