/*
 * Queues 16-bit key codes and hands them out as the bytes a DOS program reads. push() writes at
 * tail_, read_key() takes from head_, and held_scan_ carries an extended key's second byte to the
 * next read. key_waiting() must come before read_key(), since only it discards break words.
 */
#include "pc/keyboard.h"

namespace pc {

namespace {

constexpr uint16_t break_word = 0x0000;   // what Ctrl+Break stores

}  // namespace

bool keyboard::push(uint16_t code) {
    // Emptying first also guarantees that the break word finds room.
    if (code == break_word) head_ = tail_;
    const uint8_t next = static_cast<uint8_t>((tail_ + 1) % ring_.size());
    if (next == head_) return false;
    ring_[tail_] = code;
    tail_ = next;
    return true;
}

bool keyboard::key_waiting() {
    if (held_scan_ != 0) return true;
    while (head_ != tail_ && ring_[head_] == break_word) head_ = static_cast<uint8_t>((head_ + 1) % ring_.size());
    return head_ != tail_;
}

uint8_t keyboard::read_key() {
    if (held_scan_ != 0) {
        const uint8_t scan = held_scan_;
        held_scan_ = 0;
        return scan;
    }
    if (head_ == tail_) return 0;   // a real read would block; no caller gets here
    const uint16_t code = ring_[head_];
    head_ = static_cast<uint8_t>((head_ + 1) % ring_.size());
    const uint8_t character = code & 0xFF;
    const uint8_t scan = code >> 8;
    if ((character == 0x00 || character == 0xE0) && scan != 0) {
        held_scan_ = scan;
        return 0;
    }
    return character;
}

// Adding the size keeps a wrapped difference positive: head_ 14 and tail_ 2 give (2 - 14 + 16) %
// 16 = 4.
int keyboard::buffered() const { return (tail_ - head_ + static_cast<int>(ring_.size())) % static_cast<int>(ring_.size()); }


}  // namespace pc
