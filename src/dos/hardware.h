// The real PC under the DOS program, its hardware as the 32-bit real-mode
// code reaches it (pc/machine.h is the emulated one the other hosts run).
//
// Flat pointers are offsets from the load segment (its linear address is
// load_base), and unreal mode lifts the 64 KB limit, so any linear address
// in the first megabyte is a plain pointer. Ports are reached with IN and
// OUT; BIOS and DOS through their interrupts, with registers in a record.
#pragma once

#include <cstdint>

extern "C" uint32_t load_base;
extern "C" uint16_t psp_segment;

template <typename T>
inline T* linear_pointer(uint32_t address) {
    return reinterpret_cast<T*>(address - load_base);
}

// A near pointer as DOS and the BIOS see it: the offset in DS, which only
// works for data in the first 64 KB of the image.
inline uint16_t near_offset(const void* data) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(data));
}

inline void out_byte(uint16_t port, uint8_t value) {
    asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

inline uint8_t in_byte(uint16_t port) {
    uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

struct registers {
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
    uint8_t carry = 0;
};

extern "C" void interrupt_10(registers* r);   // video BIOS
extern "C" void interrupt_16(registers* r);   // keyboard BIOS
extern "C" void interrupt_21(registers* r);   // DOS
