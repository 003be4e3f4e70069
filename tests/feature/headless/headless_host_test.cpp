// The headless host: keys at virtual times, PNGs at virtual times, a stop
// time, and programs run as from the DOS prompt.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board_names.h"
#include "display/platform.h"
#include "feature/headless/headless_host.h"
#include "feature/headless/screen_png.h"
#include "pc/vga_timing.h"

namespace {

using pc::ps_per_ms;

// A program that records when each key code reached it.
std::vector<std::pair<pc::picoseconds, uint8_t>> keys_seen;
// Set by a test to its own machine before the run, since read_four_keys takes no arguments and
// needs that machine's clock. It is valid only while that test's m lives, so each test using
// read_four_keys sets it again and clears keys_seen.
pc::machine* running = nullptr;

// Polls once per virtual millisecond until four bytes have come, which is three keys here: F1
// reads as two bytes, 0 and then 0x3B, and the letter and Enter as one each. With fewer bytes
// scheduled it would not return by itself.
void read_four_keys() {
    while (keys_seen.size() < 4) {
        // Braces evaluate left to right, so the time is taken before the read. There is no wait
        // between the two bytes of F1, so both carry the same time.
        if (dos_key_waiting()) keys_seen.push_back({running->now(), dos_read_key()});
        else wait_milliseconds(1);
    }
}

// Keys must arrive by time, not in the order of the key_at calls. A code has the scan code in its
// high byte and the character in its low one: 0x1E61 is read as 'a' (0x61), while 0x3B00 has no
// character and is read as 0, 0x3B.
TEST(headless_host, delivers_keys_at_their_virtual_times) {
    pc::machine m{dos_program_name};
    headless::headless_host host;
    host.key_at(50 * ps_per_ms, 0x1E61);   // 'a'
    host.key_at(20 * ps_per_ms, 0x3B00);   // F1, scheduled out of order
    host.key_at(90 * ps_per_ms, 0x1C0D);   // Enter
    keys_seen.clear();
    running = &m;
    EXPECT_EQ(headless::run_program(m, host, read_four_keys), 0);
    // An assertion that ends the test, because the lines below index all four entries.
    ASSERT_EQ(keys_seen.size(), 4u);
    EXPECT_EQ(keys_seen[0], (std::pair<pc::picoseconds, uint8_t>{20 * ps_per_ms, 0}));
    EXPECT_EQ(keys_seen[1], (std::pair<pc::picoseconds, uint8_t>{20 * ps_per_ms, 0x3B}));
    EXPECT_EQ(keys_seen[2], (std::pair<pc::picoseconds, uint8_t>{50 * ps_per_ms, 'a'}));
    EXPECT_EQ(keys_seen[3], (std::pair<pc::picoseconds, uint8_t>{90 * ps_per_ms, 0x0D}));
}

// Never returns, so only the host's stop time can end a run of it.
void wait_forever() {
    for (;;) wait_for_next_retrace();
}

TEST(headless_host, stops_a_run_at_its_stop_time) {
    pc::machine m{dos_program_name};
    headless::headless_host host;
    host.stop_at(1000 * ps_per_ms);
    uint64_t frames = 0;
    host.on_frame = [&](const pc::machine&, uint64_t) { ++frames; };
    EXPECT_EQ(headless::run_program(m, host, wait_forever), 0);
    EXPECT_GE(m.now(), 1000 * ps_per_ms);
    // Frames count from 0 and the hook is called for frame 0 too, so a run that ends in frame n
    // has called it n + 1 times.
    EXPECT_EQ(frames, pc::frame_at(1000 * ps_per_ms) + 1);
}

// A picture as packed RGB, three bytes per pixel from the top left. A width of 0 means the file
// could not be opened as a PNG.
struct png_info {
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Uses libpng's simplified interface, which reads the header first and the pixels second. On a
// failed start the empty result makes the callers' width checks fail before they index any pixel.
png_info read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_info info;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return info;
    // The format must be set before the size is taken, as PNG_IMAGE_SIZE depends on it: 320 x 200
    // in RGB is 192000 bytes.
    image.format = PNG_FORMAT_RGB;
    info.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, so pixel x of line y starts at 3 * (y * width
    // + x).
    png_image_finish_read(&image, nullptr, info.rgb.data(), 0, nullptr);
    info.width = image.width;
    info.height = image.height;
    return info;
}

// Shows graphics for the first 500 ms and text for the next 500, so pictures at 250 and 750 ms
// fall well inside one mode each.
void show_two_screens() {
    bios_set_video_mode(0x13);
    // The palette index goes to 0x3C8, then red, green and blue to 0x3C9 in that order. Each has 6
    // bits, so 63 is full red and must come out as 255 in the PNG.
    port_out(0x3C8, 1);
    port_out(0x3C9, 63);
    port_out(0x3C9, 0);
    port_out(0x3C9, 0);
    // Only the first element is 1, the rest are 0: one red pixel at the top left and black after
    // it.
    static const uint8_t row[320] = {1};
    copy_to_frame_buffer(0, row, 320);
    wait_milliseconds(500);
    bios_set_video_mode(0x03);
    wait_milliseconds(500);
}

TEST(headless_host, saves_the_screen_as_png_at_given_times) {
    const auto dir = std::filesystem::temp_directory_path() / "vorlanmere-headless-test";
    std::filesystem::create_directories(dir);
    pc::machine m{dos_program_name};
    headless::headless_host host;
    host.png_at(250 * ps_per_ms, (dir / "graphics.png").string());
    host.png_at(750 * ps_per_ms, (dir / "text.png").string());
    // Falls between the two good pictures, so the run must carry on after a failed write and still
    // save the one at 750 ms.
    host.png_at(300 * ps_per_ms, "/nonexistent-dir/x.png");
    headless::run_program(m, host, show_two_screens);

    const png_info graphics = read_png((dir / "graphics.png").string());
    // Size checks end the test on a mismatch, since the pixel checks below index into rgb.
    ASSERT_EQ(graphics.width, 320u);
    ASSERT_EQ(graphics.height, 200u);
    EXPECT_EQ(graphics.rgb[0], 255);   // pixel 0 in entry 1, red
    EXPECT_EQ(graphics.rgb[1], 0);
    EXPECT_EQ(graphics.rgb[3], 0) << "pixel 1 black";
    const png_info text = read_png((dir / "text.png").string());
    // 80 columns of 9 dots by 25 rows of 16 lines.
    EXPECT_EQ(text.width, 720u);
    EXPECT_EQ(text.height, 400u);
    ASSERT_EQ(host.failed_pngs().size(), 1u);
    EXPECT_EQ(host.failed_pngs()[0], "/nonexistent-dir/x.png");
    std::filesystem::remove_all(dir);
}

// The screen at power-on as a picture to look at (BUILD/dos-prompt.png),
// written and read back: the prompt's row lit, the rows under it black.
TEST(headless_host, writes_the_screen_it_scans_out_as_png) {
    const pc::machine m{dos_program_name};
    auto image = std::make_unique<pc::screen_image>();
    pc::scan_out(m, 0, *image);
    const std::string path = std::string(VORLANMERE_BINARY_DIR) + "/dos-prompt.png";
    std::string error;
    ASSERT_TRUE(headless::write_png(path, *image, error)) << error;
    const png_info shown = read_png(path);
    ASSERT_EQ(shown.width, 720u);
    ASSERT_EQ(shown.height, 400u);
    // True if any colour byte in the given lines is not 0. A line is 3 * 720 = 2160 bytes, so
    // lit(0, 16) covers bytes 0 to 34559, the first text row, and lit(32, 368) covers the third
    // row to the bottom.
    const auto lit = [&](int first_line, int lines) {
        for (size_t i = 3 * 720 * first_line; i < 3 * 720 * static_cast<size_t>(first_line + lines); ++i)
            if (shown.rgb[i]) return true;
        return false;
    };
    EXPECT_TRUE(lit(0, 16));
    EXPECT_FALSE(lit(32, 400 - 32));
    EXPECT_FALSE(headless::write_png("/nonexistent-dir/x.png", *image, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png: "), std::string::npos) << error;
}

// A program that ends with two keys still waiting: one it was given
// early, and one typed after its last key test.
void end_with_keys_waiting() {
    // Reads no key, so those sent during the wait below are still in the buffer when it returns.
    console_write("bye\r\n");
    wait_milliseconds(100);
}

// Each cell is a character byte followed by an attribute byte, so row 3, column 4 is at 2 * 244 =
// 488. In a row of spaces the search gives npos, and npos + 1 wraps to 0, which yields the empty
// string.
std::string row(const pc::machine& m, int r) {   // r from 0, trailing spaces dropped
    std::string s;
    for (int c = 0; c < 80; ++c) s += static_cast<char>(m.text_memory()[2 * (r * 80 + c)]);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// A program that ends by itself may hand the screen back to DOS, which
// shows its prompt and reads the keys left waiting; a run its host
// stopped never reaches DOS.
TEST(headless_host, returns_to_dos_after_a_program_that_ended) {
    struct run_case {
        headless::after_program after;
        pc::picoseconds stop;
        const char* prompt_row;
    };
    // The highest time stands for no stop. In the first case 'x' takes the template's first place,
    // so F1 copies its second character, 'O'. The last case stops at 50 ms, inside the program's
    // 100 ms wait, so "bye" is there but no prompt.
    for (const run_case& c : {run_case{headless::after_program::return_to_dos, ~pc::picoseconds{0}, "C:\\>xO"},
                              run_case{headless::after_program::screen_as_left, ~pc::picoseconds{0}, ""},
                              run_case{headless::after_program::return_to_dos, 50 * ps_per_ms, ""}}) {
        pc::machine m{dos_program_name};
        headless::headless_host host;
        host.key_at(10 * ps_per_ms, 'x');
        host.key_at(20 * ps_per_ms, 0x3B00);   // F1: the template's second character
        host.stop_at(c.stop);
        headless::run_program(m, host, end_with_keys_waiting, c.after);
        EXPECT_EQ(row(m, 1), "bye");
        EXPECT_EQ(row(m, 3), c.prompt_row);
    }
}

TEST(headless_host, tells_its_hooks_of_keys_and_lets_them_save_the_pictures) {
    pc::machine m{dos_program_name};
    headless::headless_host host;
    host.key_at(20 * ps_per_ms, 0x3B00);
    host.key_at(50 * ps_per_ms, 0x1E61);
    host.key_at(90 * ps_per_ms, 0x1C0D);
    host.png_at(30 * ps_per_ms, "first");
    // The program ends soon after the key at 90 ms, so this picture must stay pending rather than
    // be saved or counted as failed.
    host.png_at(5000 * ps_per_ms, "never");
    std::vector<std::pair<pc::picoseconds, uint16_t>> delivered;
    std::vector<std::pair<std::string, uint64_t>> saved;
    host.on_key = [&](const pc::machine& pc, uint16_t code) { delivered.push_back({pc.now(), code}); };
    // Stands in for writing a file, so "first" need not be a usable path. Returning false for it
    // must put it in failed_pngs. The frame passed is the one that contains the time asked for,
    // even if the call comes later.
    host.save_picture = [&](const pc::machine& pc, uint64_t frame, const std::string& path) {
        EXPECT_GE(pc.now(), 30 * ps_per_ms);
        saved.push_back({path, frame});
        return path != "first";
    };
    keys_seen.clear();
    running = &m;
    headless::run_program(m, host, read_four_keys);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0], (std::pair<pc::picoseconds, uint16_t>{20 * ps_per_ms, 0x3B00}));
    EXPECT_EQ(delivered[2].second, 0x1C0D);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].second, pc::frame_at(30 * ps_per_ms));
    ASSERT_EQ(host.failed_pngs().size(), 1u) << "the hook said it failed";
    ASSERT_EQ(host.pending_pngs().size(), 1u);
    EXPECT_EQ(host.pending_pngs()[0].path, "never");

    // After the program, the machine runs on with the same host.
    uint64_t frames_after = 0;
    host.on_frame = [&](const pc::machine&, uint64_t) { ++frames_after; };
    const pc::picoseconds ended = m.now();
    EXPECT_EQ(headless::run_on(m, host, 100 * ps_per_ms), 0);
    EXPECT_EQ(m.now(), ended + 100 * ps_per_ms);
    // A frame lasts about 14.27 ms, so 100 ms holds just over seven.
    EXPECT_GE(frames_after, 7u);
}

}  // namespace
