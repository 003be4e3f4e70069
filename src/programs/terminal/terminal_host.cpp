#include "programs/terminal/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>

#include "feature/headless/plain_run.h"
#include "feature/keys/bios_keys.h"
#include "feature/signals/exit_signals.h"
#include "feature/signals/real_time.h"
#include "programs/terminal/terminal_state.h"
#include "pc/vga_timing.h"

namespace terminal {

namespace {

// How long a lone ESC waits for the rest of a sequence before it is the Escape key.
constexpr double escape_wait = 0.05;

bool stop_requested() { return signals::exit_signal() != 0; }

constexpr double frame_period =
    static_cast<double>(pc::frame_rate_denominator) / static_cast<double>(pc::frame_rate_numerator);

// An update on a line of a set speed is what the line carries in this
// long: short enough that what it shows is the advert's present when it
// arrives, long enough that its cursor moves and brackets stay a small
// part of it.
constexpr double update_time = 0.05;
constexpr size_t least_update = 48, least_synchronized_update = 96;

}  // namespace

cells::encoding encoding_for(mode m) {
    switch (m) {
    case mode::truecolor:
    case mode::sixel: return {cells::colour_depth::direct, true, true};
    case mode::colours_256: return {cells::colour_depth::xterm_256, true, true};
    case mode::colours_16: return {cells::colour_depth::pc_16, true, true};
    case mode::cp437:
    case mode::automatic: break;
    }
    return {cells::colour_depth::pc_16_8, false, false};
}

terminal_host::terminal_host(pc::machine& pc, const host_settings& settings)
    : pc_(pc), settings_(settings), output_(settings.out, settings.bits_per_second),
      encoder_(encoding_for(settings.shown_as)), keys_(encoding_for(settings.shown_as).utf8) {}

size_t terminal_host::update_budget() const {
    if (output_.bits_per_second() == 0) return std::numeric_limits<size_t>::max();
    const size_t least = encoder_.format().synchronized ? least_synchronized_update : least_update;
    return std::max(least, static_cast<size_t>(output_.bits_per_second() / 10.0 * update_time));
}

// The line takes the next update once what waits of the last goes by the
// next frame: it is never idle for want of an update.
bool terminal_host::line_ready() const {
    if (output_.bits_per_second() == 0) return output_.idle();
    return static_cast<double>(output_.waiting()) <= output_.bits_per_second() / 10.0 * frame_period;
}

void terminal_host::fit() {
    if (settings_.shown_as == mode::cp437) {
        // The board's terminal is the PC's screen: 80 x 25 cells at 4:3.
        target_.resize(80, 25);
        place_ = {0, 0, 80, 50};
    } else {
        winsize w{};
        if (settings_.telnet) {
            if (settings_.telnet->columns() && settings_.telnet->rows()) {
                settings_.facts.columns = bounded(settings_.telnet->columns(), cells::largest_columns);
                settings_.facts.rows = bounded(settings_.telnet->rows(), cells::largest_rows);
            }
        } else if (ioctl(settings_.out, TIOCGWINSZ, &w) == 0 && w.ws_col && w.ws_row) {
            settings_.facts.columns = bounded(w.ws_col, cells::largest_columns);
            settings_.facts.rows = bounded(w.ws_row, cells::largest_rows);
        }
        const int columns = settings_.facts.columns > 0 ? settings_.facts.columns : 80;
        const int rows = settings_.facts.rows > 0 ? settings_.facts.rows : 24;
        target_.resize(columns, rows);
        place_ = cells::fit_picture(columns, rows, settings_.facts.cell_width, settings_.facts.cell_height);
    }
    reduced_.assign(static_cast<size_t>(place_.width * place_.height), 0);
    picture_known_ = false;
    encoder_.forget();
#ifdef VORLANMERE_SIXEL
    if (settings_.shown_as == mode::sixel) {
        sixel_ = std::make_unique<sixel_picture>();
        // A terminal that gives no cell size gets half-blocks instead.
        if (!sixel_->fit(target_.columns, target_.rows, settings_.facts.cell_width, settings_.facts.cell_height))
            sixel_.reset();
        sixels_shown_ = false;
    }
#endif
}

void terminal_host::start(const std::vector<uint8_t>& typed) {
    started_ = signals::real_time();
    fit();
    keys_.feed(typed, codes_);
    for (const uint16_t code : codes_) pc_.keys().push(code);
    codes_.clear();
    quiet_since_ = signals::real_time();
    draw();
}

void terminal_host::draw() {
    const bool text = pc_.mode() != 0x13;
#ifdef VORLANMERE_SIXEL
    if (sixel_ && !text) {
        draw_sixels();
        return;
    }
#endif
    draw_cells(text);
}

#ifdef VORLANMERE_SIXEL
void terminal_host::draw_sixels() {
    bytes_.clear();
    if (!sixels_shown_) {
        bytes_ += "\x1b[0m\x1b[H\x1b[2J";
        sixel_->forget();
        sixels_shown_ = true;
    }
    sixel_->update(pc_, bytes_, budget_);
    queue(bytes_);
    output_.send(signals::real_time());
}
#endif

void terminal_host::draw_cells(bool text) {
    if (sixels_shown_) {
        encoder_.forget();   // the cells are drawn whole over the picture
        sixels_shown_ = false;
    }
    // Every frame drawn is the reference for the changes of the next.
    const bool told = changes_.look(pc_, pc_.frame_number(), changed_rows_) != screen::screen_change::whole;
    if (text) {
        cells::text_cells(pc_, encoder_.format().depth, target_);
        picture_known_ = false;
        banner_.reset();
    } else if (!picture_known_ || !told) {
        pc::scan_out(pc_, pc_.frame_number(), *image_);
        picture_rows(0, pc::graphics_height);
        picture_known_ = true;
    } else {
        for (const screen::row_range& band : changed_rows_.bands()) {
            pc::scan_out_13h_rows(pc_, band.first, band.last, image_->pixels);
            picture_rows(band.first, band.last);
        }
    }
    if (!text && band_too_small(place_)) {
        banner_.read(pc_);
        banner_cells(pc_, banner_, place_, encoder_.format().depth, target_);
        encoder_.prefer_row(band_row(place_));
    } else {
        encoder_.prefer_row(-1);
    }
    bytes_.clear();
    encoder_.update(target_, text, pc_.cursor_row(), pc_.cursor_column(), bytes_, budget_);
    queue(bytes_);
    output_.send(signals::real_time());
}

// Source rows [first, last) of the picture changed: the reduced rows
// whose boxes reach into them, and the cell rows that show those.
void terminal_host::picture_rows(int first, int last) {
    const int height = place_.height;
    const int reduced_first = first * height / pc::graphics_height;
    const int reduced_last = std::min(height, (last * height + pc::graphics_height - 1) / pc::graphics_height);
    if (reduced_first >= reduced_last) return;
    cells::reduce_picture_rows(image_->pixels, place_.width, height, reduced_first, reduced_last, reduced_);
    const int row_last = std::min(target_.rows, (place_.top + reduced_last + 1) / 2);
    for (int row = (place_.top + reduced_first) / 2; row < row_last; ++row)
        cells::picture_cells(reduced_, place_, row, encoder_.format().depth, target_);
}

void terminal_host::observe(const pc::machine&, const pc::machine_event& e) {
    // Every write to the frame buffer comes by here, and a mode set clears it.
    changes_.observe(e);
}

double terminal_host::due(uint64_t frame) const {
    const pc::picoseconds since = pc::frame_drawn(frame) - pc::frame_drawn(anchor_frame_);
    return anchor_time_ + static_cast<double>(since) * 1e-12;
}

void terminal_host::check_exit() {
    const int sig = signals::exit_signal();
    if (output_.error()) throw pc::run_stopped{1};
    // A terminal or caller that has gone takes nothing more; after a
    // hang-up signal the screen is given back without waiting
    // (terminal_state), in case the terminal is still there.
    if (output_.lost() || (lost_ && sig != SIGHUP)) terminal_lost();
    if (output_.lost() || sig == SIGHUP) lost_ = true;
    if (lost_) throw pc::run_stopped{0};
    if (sig) throw pc::run_stopped{128 + sig};
}

void terminal_host::queue(const std::string& bytes) {
    if (!settings_.telnet) return output_.queue(bytes);
    wire_.clear();
    settings_.telnet->send(bytes, wire_);
    output_.queue(wire_);
}

// Bytes from the terminal or the caller: keys, and on a telnet line its
// answers to go back and perhaps a new size.
void terminal_host::heard(std::span<const uint8_t> bytes) {
    if (!settings_.telnet) return keys_.feed(bytes, codes_);
    data_.clear();
    wire_.clear();
    settings_.telnet->receive(bytes, data_, wire_);
    keys_.feed(data_, codes_);
    if (!wire_.empty()) output_.queue(wire_);
    if (settings_.telnet->take_resized() && settings_.shown_as != mode::cp437) fit();
}

void terminal_host::give_up_when_idle() {
    if (settings_.key_after <= 0 || key_given_ || signals::real_time() - started_ < settings_.key_after) return;
    key_given_ = true;
    pc_.keys().push(keys::enter_code);
}

void terminal_host::send_last(const std::string& bytes, double seconds) {
    static double until = 0;
    until = signals::real_time() + seconds;
    queue(bytes);
    output_.drain([] { return signals::real_time() > until; });
}

void terminal_host::take_input(int timeout_ms) {
    pollfd p{settings_.in, POLLIN, 0};
    if (settings_.in < 0) {
        p.fd = -1;
    }
    if (poll(&p, 1, timeout_ms) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
        uint8_t buffer[512];
        const ssize_t n = ::read(settings_.in, buffer, sizeof buffer);
        if (n > 0) {
            heard({buffer, static_cast<size_t>(n)});
            quiet_since_ = signals::real_time();
        } else if (n == 0 || errno != EINTR) {
            // The end of the input: a hang-up, or a file that has no more
            // keys. With no key to come, the banner ends as in the plain run
            // (Enter at 8 s) unless a limit of the caller's own is set.
            if (settings_.input_is_terminal) lost_ = true;
            else if (settings_.key_after <= 0) settings_.key_after = static_cast<double>(headless::plain_key_time) * 1e-12;
            settings_.in = -1;
        }
    }
    if (keys_.holding() && signals::real_time() - quiet_since_ >= escape_wait) keys_.flush(codes_);
    if (!codes_.empty()) key_given_ = true;   // the caller is there: the limit is for a node left alone
    for (const uint16_t code : codes_) pc_.keys().push(code);
    codes_.clear();
    give_up_when_idle();
    if (take_resized()) fit();
    check_exit();
}

void terminal_host::wait_until(double t) {
    for (;;) {
        check_exit();
        double now = signals::real_time();
        output_.send(now);
        now = signals::real_time();
        if (now >= t) return;
        double until = t;
        if (!output_.idle()) until = std::min(until, output_.next_write());
        if (keys_.holding()) until = std::min(until, quiet_since_ + escape_wait);
        take_input(std::max(0, static_cast<int>((until - now) * 1000 + 0.5)));
    }
}

void terminal_host::frame_drawn(const pc::machine&, uint64_t frame) {
    ++made_;
    if (!anchored_) {
        anchored_ = true;
        anchor_frame_ = frame;
        anchor_time_ = signals::real_time();
    }
    const double t = due(frame);
    wait_until(t);
    // A frame comes late when the machine is catching up after a long
    // write; one that is not the advert's present is not drawn.
    const double late = signals::real_time() - t;
    if (late > frame_period || !line_ready()) return;
    budget_ = update_budget();
    draw();
    ++shown_;
    check_exit();
}

void terminal_host::waiting(pc::machine&, pc::wait_kind kind) {
    if (kind == pc::wait_kind::key_test) take_input(0);
    check_exit();
}

void terminal_host::finish() {
    output_.drain(stop_requested);
    check_exit();
    // The last screen stays: it goes whole, however long the line takes.
    budget_ = std::numeric_limits<size_t>::max();
    draw();
    output_.drain(stop_requested);
    check_exit();
}

}  // namespace terminal
