# Start-up of the MS-DOS program.
#
# DOS loads the image at the segment after the program segment prefix and
# enters here with CS = SS = that segment (the header says so) and DS = ES
# = the PSP. The program's C++ code is 32-bit code run in real mode: flat
# pointers are offsets from the load segment, and the picture lies beyond
# the first 64 KB. So the start-up code checks for a 386 in real mode,
# switches to "unreal mode" (protected mode just long enough to give DS,
# ES, FS, GS and SS 4 GB limits, then real mode again with the old
# segments), checks the board block (board_block.h), clears the zeroed
# data, runs the static constructors and calls main. main's result goes
# back to DOS as the exit status.

#include "dos/board_block.h"

    .code16

    .section .text.start, "ax"
    .globl _start
_start:
    movw    %cs, %ax
    movw    %ax, %ds
    movw    %es, psp_segment
    movw    %ax, %es

    # An 8086 keeps FLAGS bits 12-15 set, a 286 in real mode clear. The
    # test writes those bits (NT, IOPL) and IF with them; the caller's
    # flags go back once it is done, so interrupts run again at once.
    pushf
    pushf
    popw    %ax
    andw    $0x0FFF, %ax
    pushw   %ax
    popf
    pushf
    popw    %ax
    andw    $0xF000, %ax
    cmpw    $0xF000, %ax
    je      no_386
    orw     $0xF000, %ax
    pushw   %ax
    popf
    pushf
    popw    %ax
    testw   $0xF000, %ax
    jz      no_386
    popf
    cld

    # Under a virtual 8086 monitor (EMM386, a Windows DOS box) the switch
    # to protected mode would fault.
    smsw    %ax
    testb   $1, %al
    jnz     in_v86

    cli
    xorl    %eax, %eax
    movw    %cs, %ax
    shll    $4, %eax
    movl    %eax, load_base
    addl    $gdt, %eax
    movl    %eax, gdt_pointer + 2
    lgdtl   gdt_pointer
    movl    %cr0, %eax
    orb     $1, %al
    movl    %eax, %cr0
    jmp     1f
1:  movw    $8, %bx
    movw    %bx, %ds
    movw    %bx, %es
    movw    %bx, %fs
    movw    %bx, %gs
    movw    %bx, %ss
    andb    $0xFE, %al
    movl    %eax, %cr0
    jmp     2f
2:  movw    %cs, %ax
    movw    %ax, %ds
    movw    %ax, %es
    movw    %ax, %fs
    movw    %ax, %gs
    movw    %ax, %ss
    movl    $__stack_top, %esp
    sti

    # The board block must have the layout this program was built for,
    # and a board in it: the template's has no banner.
    movl    $board_block, %ebx
    cmpl    $BOARD_BLOCK_MAGIC_LOW, (%ebx)
    jne     bad_block
    cmpl    $BOARD_BLOCK_MAGIC_HIGH, 4(%ebx)
    jne     bad_block
    cmpl    $(BOARD_BLOCK_VERSION + (BOARD_BLOCK_HEADER_SIZE << 16)), 8(%ebx)
    jne     bad_block
    cmpl    $board_block, BOARD_BLOCK_START_FIELD(%ebx)
    jne     bad_block
    movl    $board_slots, %esi
    leal    BOARD_BLOCK_ITEMS_FIELD(%ebx), %edi
    movw    $BOARD_BLOCK_ITEMS, %cx
5:  movl    (%esi), %eax
    cmpl    %eax, (%edi)
    jne     bad_block
    addl    $4, %esi
    addl    $8, %edi
    loop    5b
    cmpl    $0, -4(%edi)
    je      no_board

    # Zeroed data, all of it in the file.
    xorl    %eax, %eax
    movl    $__bss_start, %edi
    movl    $__bss_end, %ecx
    subl    %edi, %ecx
    rep stosb %al, %es:(%edi)

    movl    $__init_array_start, %ebx
3:  cmpl    $__init_array_end, %ebx
    jae     4f
    calll   *(%ebx)
    addl    $4, %ebx
    jmp     3b
4:
    pushl   $program_arguments
    pushl   $1
    calll   main
    movb    $0x4C, %ah
    int     $0x21

no_386:
    popf
    call    print_program_name
    movw    $no_386_message, %dx
    jmp     refuse
in_v86:
    call    print_program_name
    movw    $in_v86_message, %dx
    jmp     refuse
bad_block:
    movw    $bad_block_message, %dx
    jmp     refuse
no_board:
    movw    $no_board_message, %dx
refuse:
    movb    $0x09, %ah
    int     $0x21
    movw    $0x4C01, %ax
    int     $0x21

# The program's name, from the board block: up to its 0 or eight
# characters. Used before unreal mode (maybe on an 8086), so the block is
# reached through a segment of its own.
print_program_name:
    pushw   %ds
    movw    %cs, %ax
    addw    $__board_paragraph, %ax
    movw    %ax, %ds
    movw    $BOARD_NAME_OFFSET, %si
    movw    $8, %cx
6:  movb    (%si), %dl
    testb   %dl, %dl
    jz      7f
    movb    $0x02, %ah
    int     $0x21
    incw    %si
    loop    6b
7:  popw    %ds
    ret

    .section .rodata.start, "a"
no_386_message:
    .ascii  " needs a 386 or better.\r\n$"
in_v86_message:
    .ascii  " cannot run in virtual 8086 mode: start it without EMM386 or\r\n"
    .ascii  "another memory manager that uses it, and outside Windows.\r\n$"
bad_block_message:
    .ascii  "This program's board block is damaged or of another version:\r\n"
    .ascii  "make the program again with vorlanmere-kit build.\r\n$"
no_board_message:
    .ascii  "This is the template of a board's MS-DOS program, with no board in it:\r\n"
    .ascii  "make a board's program with vorlanmere-kit build.\r\n$"
    .balign 4
board_slots:
    .long   BOARD_NAME_OFFSET, BOARD_NOTICE_1_OFFSET, BOARD_NOTICE_2_OFFSET, BOARD_NOTICE_3_OFFSET
    .long   BOARD_PALETTE_OFFSET, BOARD_PICTURE_OFFSET, BOARD_BANNER_OFFSET

    # Descriptor 8: data, read/write, base 0, limit 4 GB (4 KB pages), and
    # a 16-bit stack (B clear), so SP stays the stack pointer back in real
    # mode.
    .balign 8
gdt:
    .quad   0
    .word   0xFFFF, 0x0000
    .byte   0x00, 0x92, 0x8F, 0x00
gdt_end:

    .section .data.start, "aw"
    .balign 4
program_arguments:
    .long   board_program_name, 0
gdt_pointer:
    .word   gdt_end - gdt - 1
    .long   0
    # Set before the zeroed data is cleared, so kept with the data.
    .globl load_base, psp_segment
load_base:
    .long   0
psp_segment:
    .word   0

    .section .note.GNU-stack, "", @progbits
