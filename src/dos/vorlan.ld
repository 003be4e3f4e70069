/* Layout of the MS-DOS program.
 *
 * The file is a 32-byte MZ header followed by the load image; the image
 * needs no relocations because CS, DS, ES and SS all hold the load
 * segment and every address is an offset from it. First come code,
 * read-only data, constructors, data, zeroed data and the stack: DOS and
 * the BIOS see buffers as DS:DX and the stack as SS:SP, so all of that
 * must sit in the first 64 KB. Then, from a paragraph boundary and last,
 * the board block (board_block.h): the picture and its palette, the
 * texts, reached through flat pointers in unreal mode. A board's program
 * is this image with another block written in, so nothing may follow the
 * block, not even zeroed data: its place would move with the banner.
 */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

__header_size = 32;
__stack_size = 8192;

SECTIONS
{
    .header 0 : AT(0) {
        SHORT(0x5A4D)                              /* "MZ" */
        SHORT(__file_size % 512)                   /* bytes in the last page */
        SHORT((__file_size + 511) / 512)           /* 512-byte pages */
        SHORT(0)                                   /* relocations */
        SHORT(__header_size / 16)                  /* header paragraphs */
        SHORT(0)                                   /* minimum allocation: */
        SHORT(0)                                   /* maximum, the image alone */
        SHORT(0)                                   /* SS, from the load segment */
        SHORT(__stack_top)                         /* SP */
        SHORT(0)                                   /* checksum */
        SHORT(_start)                              /* IP */
        SHORT(0)                                   /* CS, from the load segment */
        SHORT(0x1C)                                /* relocation table */
        SHORT(0)                                   /* overlay */
        LONG(0)
    }

    .text 0 : AT(__header_size) {
        *(.text.start)
        *(.text .text.*)
    }
    .rodata : AT(__header_size + ADDR(.rodata)) {
        *(.rodata .rodata.*)
    }
    .init_array : AT(__header_size + ADDR(.init_array)) {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
    }
    .data : AT(__header_size + ADDR(.data)) {
        *(.data .data.*)
    }
    .bss : AT(__header_size + ADDR(.bss)) {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        __bss_end = .;
    }
    .stack ALIGN(16) (NOLOAD) : AT(__header_size + ADDR(.stack)) {
        . += __stack_size;
        __stack_top = .;
    }
    ASSERT(__stack_top < 0x10000, "code, data and stack must fit in the first 64 KB")

    .board ALIGN(16) : AT(__header_size + ADDR(.board)) {
        KEEP(*(.board))
    }
    __board_paragraph = ADDR(.board) / 16;
    __image_end = .;
    __file_size = __header_size + __image_end;
    ASSERT(__image_end + 65536 < 0x90000, "the program must fit in conventional memory with the longest banner")

    /* Tables the linker makes for position-independent code: there is
     * none, so they must be empty. */
    .got : { *(.got .got.plt .igot.plt .iplt .plt) }
    ASSERT(SIZEOF(.got) == 0, "no position-independent code or indirect functions")

    /DISCARD/ : {
        *(.rel.*) *(.rela.*)
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.gnu.*)
    }
}
