// The advert's plain run as the recorder, the kit and the kit page's GIF
// module make it: the program, DOS's prompt with the keys left waiting
// typed at it, and the hold at the prompt, where keys that come later are
// typed too; a run its host stops midway leaves the PC unbound.
#include "feature/headless/plain_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board_names.h"
#include "display/platform.h"
#include "feature/headless/headless_host.h"
#include "pc/platform_binding.h"

namespace {

using pc::ps_per_ms;

void say_bye() {
    console_write("bye\r\n");
    wait_milliseconds(100);
}

std::string row(const pc::machine& m, int r) {   // r from 0, trailing spaces dropped
    std::string s;
    for (int c = 0; c < 80; ++c) s += static_cast<char>(m.text_memory()[2 * (r * 80 + c)]);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(plain_run, holds_at_the_prompt_typing_the_keys_left_and_those_that_come) {
    pc::machine m{dos_program_name};
    headless::headless_host host;
    host.key_at(10 * ps_per_ms, 'x');    // left waiting when the program returns
    host.key_at(150 * ps_per_ms, 'y');   // comes during the hold
    std::optional<pc::picoseconds> at_prompt;
    std::string prompt_then;
    headless::run_plain(m, host, say_bye, 200 * ps_per_ms, [&](const pc::machine& at) {
        at_prompt = at.now();
        prompt_then = row(at, 3);
    });
    ASSERT_TRUE(at_prompt);
    EXPECT_GE(*at_prompt, 100 * ps_per_ms);
    EXPECT_LT(*at_prompt, 150 * ps_per_ms);
    EXPECT_EQ(prompt_then, "C:\\>x");
    EXPECT_EQ(row(m, 1), "bye");
    EXPECT_EQ(row(m, 3), "C:\\>xy");
    EXPECT_EQ(m.now(), *at_prompt + 200 * ps_per_ms);
    EXPECT_EQ(pc::bound_machine(), nullptr);
}

TEST(plain_run, a_run_its_host_stops_never_reaches_dos_and_leaves_the_pc_unbound) {
    for (const pc::picoseconds stop : {50 * ps_per_ms, 180 * ps_per_ms}) {   // in the program; in the hold
        pc::machine m{dos_program_name};
        headless::headless_host host;
        host.stop_at(stop);
        bool told = false;
        EXPECT_THROW(headless::run_plain(m, host, say_bye, 200 * ps_per_ms, [&](const pc::machine&) { told = true; }),
                     pc::run_stopped);
        EXPECT_EQ(told, stop > 100 * ps_per_ms);
        EXPECT_EQ(pc::bound_machine(), nullptr);
        const pc::picoseconds stopped = m.now();
        m.advance(10 * ps_per_ms);   // no host is told of this
        EXPECT_EQ(m.now(), stopped + 10 * ps_per_ms);
    }
}

}  // namespace
