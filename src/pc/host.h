// What drives the emulated PC: a host.
//
// The PC runs the program's code directly and keeps virtual time. Whenever
// the program waits (polling the retrace status, a millisecond wait, the
// key test, the wait for the next frame) and whenever a display frame has
// been drawn, the PC calls its host, which may catch up with virtual time
// there: present frames, deliver keys, sleep until real time agrees. A
// host stops a run by throwing run_stopped from any of these calls.
#pragma once

#include <cstdint>

namespace pc {

class machine;

enum class wait_kind : uint8_t {
    retrace_poll,   // 3DAh read in a polling loop
    milliseconds,   // the interval-timer wait
    key_test,       // DOS 0Bh, called before the answer is given
    next_frame,     // the wait for the next vertical retrace
};

// Things the program did, as the machine sees them.
enum class event_kind : uint8_t {
    mode_set,            // value: the mode
    frame_buffer_write,  // value: offset, count: bytes
    key_test,            // value: the answer
    key_read,            // value: the code
    text_colour,         // value: the colour
    console_write,       // text: the bytes written
};

struct machine_event {
    event_kind kind;
    uint32_t value = 0;
    uint32_t count = 0;
    const char* text = nullptr;
};

// Thrown by a host to end a run from inside one of its calls.
struct run_stopped {
    int status = 0;
};

class host {
public:
    virtual ~host() = default;
    // Frame `number` has been drawn: the machine's state is what it showed.
    virtual void frame_drawn(const machine&, uint64_t) {}
    // The program waits; the clock already stands at the wait's end for
    // millisecond and frame waits.
    virtual void waiting(machine&, wait_kind) {}
    // The program did something observable (for timelines and snapshots).
    virtual void observe(const machine&, const machine_event&) {}
};

}  // namespace pc
