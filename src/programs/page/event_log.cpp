/*
 * Appends each machine event to one growing string as decimal fields parted by spaces, with the
 * event's text, if any, last in hex.
 */
#include "programs/page/event_log.h"

#include <charconv>

namespace web {

void event_log::number(uint64_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text_.append(digits, end);
}

void event_log::add(const pc::machine& pc, const pc::machine_event& e) {
    number(pc.now());
    text_ += ' ';
    number(pc.frame_number());
    text_ += ' ';
    number(static_cast<uint64_t>(e.kind));
    text_ += ' ';
    number(e.value);
    text_ += ' ';
    number(e.count);
    if (e.text) {
        static constexpr char hex[] = "0123456789abcdef";
        text_ += ' ';
        for (const char* c = e.text; *c; ++c) {
            // Without the cast a signed char such as 0xE9 would index hex negatively; with it, it
            // gives e9.
            const auto b = static_cast<uint8_t>(*c);
            text_ += hex[b >> 4];
            text_ += hex[b & 15];
        }
    }
    text_ += '\n';
}

}  // namespace web
