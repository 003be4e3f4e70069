# Start-up of the MS-DOS program.
#
# DOS loads the image at the segment after the program segment prefix and
# enters here with CS = SS = that segment (the header says so) and DS = ES
# = the PSP. The program's C++ code is 32-bit code run in real mode: flat
# pointers are offsets from the load segment, and the picture lies beyond
# the first 64 KB. So the start-up code checks for a 386 in real mode,
# switches to "unreal mode" (protected mode just long enough to give DS,
# ES, FS, GS and SS 4 GB limits, then real mode again with the old
# segments), clears the zeroed data, runs the static constructors and
# calls main. main's result goes back to DOS as the exit status.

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

    # Zeroed data: the part in the file and the part past its end.
    xorl    %eax, %eax
    movl    $__bss_start, %edi
    movl    $__bss_end, %ecx
    subl    %edi, %ecx
    rep stosb %al, %es:(%edi)
    movl    $__far_bss_start, %edi
    movl    $__far_bss_end, %ecx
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
    movw    $no_386_message, %dx
    jmp     refuse
in_v86:
    movw    $in_v86_message, %dx
refuse:
    movb    $0x09, %ah
    int     $0x21
    movw    $0x4C01, %ax
    int     $0x21

    .section .rodata.start, "a"
no_386_message:
    .ascii  PROGRAM_NAME, " needs a 386 or better.\r\n$"
in_v86_message:
    .ascii  PROGRAM_NAME, " cannot run in virtual 8086 mode: start it without EMM386 or\r\n"
    .ascii  "another memory manager that uses it, and outside Windows.\r\n$"
program_name:
    .asciz  PROGRAM_NAME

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
    .long   program_name, 0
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
