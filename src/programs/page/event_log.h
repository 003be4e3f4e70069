// Everything the program did, as the machine saw it, one line per event:
// the virtual time in picoseconds, the frame in progress, the kind, the
// value and the count, and for console writes the bytes in hex. Two runs
// of the same program on the same PC give the same log byte for byte,
// whatever compiled them, so the page's PC is checked against the native
// one with it.
#pragma once

#include <string>

#include "pc/host.h"
#include "pc/machine.h"

namespace web {

class event_log {
public:
    void add(const pc::machine& pc, const pc::machine_event& e);
    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

private:
    void number(uint64_t n);

    std::string text_;
};

}  // namespace web
