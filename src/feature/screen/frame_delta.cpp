#include "feature/screen/frame_delta.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace screen {

namespace {

// Which bytes of the frame buffer show a colour that changed: a byte
// selects the entry it names ANDed with the PEL mask.
byte_set bytes_of_changed_colours(const std::array<pc::dac_entry, 256>& before,
                                  const std::array<pc::dac_entry, 256>& now, uint8_t mask) {
    byte_set changed{};
    for (int b = 0; b < 256; ++b)
        if (before[b & mask] != now[b & mask]) changed[b / 64] |= uint64_t{1} << (b % 64);
    return changed;
}

byte_set bytes_in(const uint8_t* row) {
    byte_set in{};
    for (size_t x = 0; x < pc::graphics_width; ++x) in[row[x] / 64] |= uint64_t{1} << (row[x] % 64);
    return in;
}

bool any_of_both(const byte_set& a, const byte_set& b) {
    return ((a[0] & b[0]) | (a[1] & b[1]) | (a[2] & b[2]) | (a[3] & b[3])) != 0;
}

}  // namespace

frame_delta::frame_delta() : last_text_(std::make_unique<text_state>()), text_(std::make_unique<text_state>()) {}

screen_change frame_delta::look(const pc::machine& pc, uint64_t frame, row_bands& rows) {
    rows.clear();
    if (pc.mode() == 0x13) {
        have_text_ = false;
        return look_13h(pc, rows);
    }
    // The rows written are of no use to a text screen; the next mode 13h
    // screen is taken whole.
    written_ = {};
    known_ = false;
    return same_text_screen(pc, frame) ? screen_change::none : screen_change::whole;
}

screen_change frame_delta::look_13h(const pc::machine& pc, row_bands& rows) {
    // The rows written before this look, if writes are told: the memory
    // is taken whole below whenever it cannot be compared.
    const std::array<bool, pc::graphics_height> written = std::exchange(written_, {});
    const uint8_t* memory = pc.graphics_memory().data();
    const auto& colours = pc.dac().entries();
    const uint8_t mask = pc.dac().pel_mask();
    const bool comparable = known_ && mask == pel_mask_;
    const byte_set changed_bytes = comparable ? bytes_of_changed_colours(colours_, colours, mask) : byte_set{};
    const bool colours_changed = changed_bytes != byte_set{};
    colours_ = colours;
    pel_mask_ = mask;
    if (!comparable) {
        take_whole(memory);
        return screen_change::whole;
    }
    constexpr size_t w = pc::graphics_width;
    for (int r = 0; r < pc::graphics_height; ++r) {
        const size_t at = static_cast<size_t>(r) * w;
        const bool may_differ = !told_ || written[static_cast<size_t>(r)];
        if (may_differ && std::memcmp(memory + at, &memory_[at], w) != 0) {
            std::memcpy(&memory_[at], memory + at, w);
            row_bytes_[static_cast<size_t>(r)] = bytes_in(memory + at);
        } else if (!colours_changed || !any_of_both(row_bytes_[static_cast<size_t>(r)], changed_bytes)) {
            continue;
        }
        rows.add({r, r + 1});
    }
    return rows.empty() ? screen_change::none : screen_change::rows;
}

void frame_delta::take_whole(const uint8_t* memory) {
    std::memcpy(memory_.data(), memory, memory_.size());
    for (size_t r = 0; r < row_bytes_.size(); ++r) row_bytes_[r] = bytes_in(&memory_[r * pc::graphics_width]);
    known_ = true;
}

bool frame_delta::same_text_screen(const pc::machine& pc, uint64_t frame) {
    text_state& now = *text_;
    now.memory = pc.text_memory();
    now.dac = pc.dac().entries();
    now.attribute_palette = pc.attribute_palette();
    now.pel_mask = pc.dac().pel_mask();
    now.cursor_row = pc.cursor_row();
    now.cursor_column = pc.cursor_column();
    now.phase = frame / 8;
    const bool same = have_text_ && now == *last_text_;
    std::swap(text_, last_text_);
    have_text_ = true;
    return same;
}

void frame_delta::observe(const pc::machine_event& e) {
    // A mode set clears the frame buffer: every row may have changed.
    if (e.kind == pc::event_kind::frame_buffer_write)
        written(e.value, e.count);
    else if (e.kind == pc::event_kind::mode_set)
        written(0, graphics_bytes);
}

void frame_delta::written(uint32_t offset, uint32_t count) {
    told_ = true;
    if (count == 0 || offset >= graphics_bytes) return;
    const uint32_t last = std::min(offset + count, graphics_bytes) - 1;
    for (uint32_t r = offset / pc::graphics_width; r <= last / pc::graphics_width; ++r) written_[r] = true;
}

}  // namespace screen
