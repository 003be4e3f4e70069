/*
 * Measures waits by polling the timer's count, which holds only between timer_start and
 * timer_stop.
 */
#include "dos/timer.h"

#include "display/platform.h"
#include "dos/hardware.h"

namespace {

void program_channel_0(uint8_t mode_bits) {
    out_byte(0x43, mode_bits);
    out_byte(0x40, 0);
    out_byte(0x40, 0);
}

uint16_t read_channel_0() {
    uint32_t flags;
    // Interrupts stay off from the latch to the second read, so no handler can split the byte
    // pair; popfl restores the caller's state.
    asm volatile("pushfl\n\tpopl %0\n\tcli" : "=r"(flags));
    out_byte(0x43, 0x00);
    const uint8_t low = in_byte(0x40);
    const uint8_t high = in_byte(0x40);
    asm volatile("pushl %0\n\tpopfl" : : "r"(flags) : "cc");
    return static_cast<uint16_t>(low | high << 8);
}

}  // namespace

void timer_start() { program_channel_0(0x34); }

void timer_stop() { program_channel_0(0x36); }

void wait_milliseconds(uint16_t milliseconds) {
    // 1193.182 ticks make a millisecond; 1194 errs on the long side.
    const uint32_t ticks = milliseconds * 1194u;
    uint32_t elapsed = 0;
    uint16_t last = read_channel_0();
    while (elapsed < ticks) {
        const uint16_t now = read_channel_0();
        // The 16-bit cast carries the difference across a reload: last 5, now 65531 gives 10
        // ticks.
        elapsed += static_cast<uint16_t>(last - now);
        last = now;
    }
}
