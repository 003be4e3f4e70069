/*
 * Plays the advert on the emulated PC and keeps byte images of its display state, to be compared
 * with the files the DOS build writes. In both kinds of run, callbacks on a headless host append
 * to one list while the program runs, and the rest is read off the machine after run_program
 * returns. The callbacks also type the keys at chosen key tests, which ties the input to the
 * program's progress and not to the clock.
 */
#include "snapshots.h"

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "pc/machine.h"

namespace dos_check {

namespace {

std::vector<uint8_t> dac_bytes(const pc::machine& pc) {
    std::vector<uint8_t> bytes;
    for (const pc::dac_entry& e : pc.dac().entries()) bytes.insert(bytes.end(), {e.red, e.green, e.blue});
    return bytes;
}

}  // namespace

std::vector<snapshot> emulated_snapshots() {
    std::vector<snapshot> taken;
    pc::machine pc{dos_program_name};
    headless::headless_host host;
    bool key_test_seen = false;
    // Before the first key-waiting test answers: what the screen shows,
    // then the key that ends the banner phase.
    host.on_wait = [&](pc::machine& m, pc::wait_kind kind) {
        // Later key tests must add nothing, or the frame would be stored twice and a second key
        // would change the KEYEND.BIN answer.
        if (kind != pc::wait_kind::key_test || key_test_seen) return;
        key_test_seen = true;
        const auto& memory = m.graphics_memory();
        taken.push_back({"FRAME.BIN", {memory.begin(), memory.begin() + 64000}});
        taken.push_back({"DACKEY.BIN", dac_bytes(m)});
        m.keys().push(0x3B00);
    };
    host.on_event = [&](const pc::machine& m, const pc::machine_event& e) {
        if (e.kind == pc::event_kind::mode_set && e.value == 0x03) taken.push_back({"DAC03.BIN", dac_bytes(m)});
    };
    // A run that never ends (no key test, say) is cut off, and the
    // missing snapshots show it.
    host.stop_at(600 * pc::ps_per_ms * 1000);
    headless::run_program(pc, host, run_advert);
    const auto& text = pc.text_memory();
    taken.push_back({"TEXT.BIN", {text.begin(), text.end()}});
    taken.push_back({"CURSOR.BIN",
                     {static_cast<uint8_t>(pc.cursor_row()), static_cast<uint8_t>(pc.cursor_column())}});
    taken.push_back({"DACEND.BIN", dac_bytes(pc)});
    taken.push_back({"KEYEND.BIN", {static_cast<uint8_t>(pc.keys().key_waiting() ? 0xFF : 0x00)}});
    return taken;
}

std::vector<snapshot> emulated_prompt_snapshots(const std::vector<uint16_t>& first,
                                                const std::vector<uint16_t>& last) {
    std::vector<snapshot> taken;
    pc::machine pc{dos_program_name};
    auto& text = pc.text_memory();
    // Characters and attributes alternate, so starting at 1 in steps of 2 changes attributes only.
    for (size_t i = 1; i < text.size(); i += 2) text[i] = 0x9E;
    pc.set_last_command("VORLANT");
    headless::headless_host host;
    int key_tests = 0;
    host.on_wait = [&](pc::machine& m, pc::wait_kind kind) {
        if (kind != pc::wait_kind::key_test) return;
        ++key_tests;
        if (key_tests == 1) taken.push_back({"CONATTR.BIN", {m.console_attribute()}});
        // From the third test on the list is empty, so nothing more is typed and the prompt gets
        // just what the advert left.
        for (uint16_t code : key_tests == 1 ? first : key_tests == 2 ? last : std::vector<uint16_t>{})
            m.keys().push(code);
    };
    host.stop_at(600 * pc::ps_per_ms * 1000);
    headless::run_program(pc, host, run_advert, headless::after_program::return_to_dos);
    // `text` refers to the machine's own memory, so this reads the screen as it stands after the
    // return to DOS.
    taken.push_back({"SHELLTXT.BIN", {text.begin(), text.end()}});
    taken.push_back({"SHELLCUR.BIN",
                     {static_cast<uint8_t>(pc.cursor_row()), static_cast<uint8_t>(pc.cursor_column())}});
    return taken;
}

}  // namespace dos_check
