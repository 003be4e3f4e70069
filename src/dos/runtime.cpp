// What the compiler expects of a C++ runtime, for a program that has none.
//
// The block moves run with 32-bit addresses (ESI, EDI, ECX), since the
// 16-bit forms the compiler would inline wrap at 64 KB and the picture
// lies beyond it. ES holds the load segment, as DS does. The program
// never ends through exit(), so destructors of statics are not recorded.
#include <cstddef>
#include <cstdint>

extern "C" {

void* memcpy(void* destination, const void* source, size_t count) {
    void* result = destination;
    asm volatile("rep movsb (%%esi), %%es:(%%edi)"
                 : "+D"(destination), "+S"(source), "+c"(count)
                 :
                 : "memory");
    return result;
}

void* memset(void* destination, int value, size_t count) {
    void* result = destination;
    asm volatile("rep stosb %%al, %%es:(%%edi)"
                 : "+D"(destination), "+c"(count)
                 : "a"(value)
                 : "memory");
    return result;
}

void* memmove(void* destination, const void* source, size_t count) {
    if (destination <= source || count == 0) return memcpy(destination, source, count);
    uint8_t* last_to = static_cast<uint8_t*>(destination) + count - 1;
    const uint8_t* last_from = static_cast<const uint8_t*>(source) + count - 1;
    asm volatile("std\n\trep movsb (%%esi), %%es:(%%edi)\n\tcld"
                 : "+D"(last_to), "+S"(last_from), "+c"(count)
                 :
                 : "memory");
    return destination;
}

int memcmp(const void* a, const void* b, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(a);
    const uint8_t* q = static_cast<const uint8_t*>(b);
    for (size_t i = 0; i < count; ++i)
        if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
    return 0;
}

void* __dso_handle = nullptr;

int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void __cxa_pure_virtual() {
    for (;;) {
    }
}

}  // extern "C"
