// The closing notice made without the PC, as the PC's screen shows it.
#include "programs/terminal/notice_text.h"

#include <gtest/gtest.h>

#include "advert/closing_screen.h"
#include "advert/advert.h"
#include "feature/headless/headless_host.h"
#include "feature/headless/run_program.h"
#include "base/cp437.h"

namespace {

// The advert's last text screen as UTF-8 lines, trailing blanks dropped,
// the empty rows at the bottom too.
std::string headless_notice() {
    pc::machine pc;
    headless::headless_host host;
    host.key_at(3'000'000'000'000, 0x1E61);
    headless::run_program(pc, host, run_advert);
    std::vector<std::string> rows;
    for (int row = 0; row < 25; ++row) {
        std::u32string line;
        for (int column = 0; column < 80; ++column) {
            const uint8_t c = pc.text_memory()[static_cast<size_t>(2 * (row * 80 + column))];
            line += c ? base::cp437_to_unicode(c) : U' ';
        }
        while (!line.empty() && line.back() == U' ') line.pop_back();
        std::string utf8;
        for (const char32_t c : line) {
            char bytes[4];
            utf8.append(bytes, base::encode_utf8(c, bytes));
        }
        rows.push_back(utf8);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::string out;
    for (const std::string& r : rows) out += r + "\r\n";
    return out;
}

TEST(notice_text, is_the_advert_s_last_screen) {
    EXPECT_EQ(terminal::notice_as_text(terminal::notice_characters::utf8), headless_notice());
    const std::string ascii = terminal::notice_as_text(terminal::notice_characters::ascii);
    for (const char c : ascii) EXPECT_TRUE(c == '\r' || c == '\n' || (c >= ' ' && c <= '~')) << int(c);
    EXPECT_NE(ascii.find("|"), std::string::npos);
    // On a screen: cleared, the rows placed, the cursor at the left two rows below the last line written.
    const std::string screen = terminal::notice_on_screen(terminal::notice_characters::cp437);
    EXPECT_EQ(screen.rfind("\x1b[0m\x1b[H\x1b[2J\x1b[1;1H", 0), 0u) << screen;
    EXPECT_TRUE(screen.ends_with("\x1b[6;1H")) << screen;
}

}  // namespace
