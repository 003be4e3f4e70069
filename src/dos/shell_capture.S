# The test build's look at DOS's prompt once the program has ended: a
# keyboard BIOS hook, left resident with the program, that the first time
# DOS asks for a key (functions 00h and 10h) with none waiting calls
# shell_waits() on the program's own segments and stack, then passes the
# call on to the BIOS. DOS asks so when it has taken every key left
# waiting and shows what it made of them.

    .code16
    .text
    .globl keyboard_hook
keyboard_hook:
    cmpb    $0x00, %ah
    je      1f
    cmpb    $0x10, %ah
    jne     pass_on
1:  cmpb    $0, %cs:hook_ran
    jne     pass_on
    pushw   %ds
    pushw   %ax
    movw    $0x40, %ax
    movw    %ax, %ds
    movw    0x1A, %ax           # buffer head and tail in the BIOS data area
    cmpw    0x1C, %ax
    popw    %ax
    popw    %ds
    jne     pass_on
    movb    $1, %cs:hook_ran
    pushal
    pushw   %ds
    pushw   %es
    pushw   %fs
    pushw   %gs
    movl    %esp, %cs:caller_stack
    movw    %ss, %cs:caller_stack + 4
    movw    %cs, %ax
    movw    %ax, %ds
    movw    %ax, %es
    movw    %ax, %fs
    movw    %ax, %gs
    movw    %ax, %ss
    movl    $__stack_top, %esp
    cld
    calll   shell_waits
    lssl    %cs:caller_stack, %esp
    popw    %gs
    popw    %fs
    popw    %es
    popw    %ds
    popal
pass_on:
    ljmp    *%cs:previous_keyboard

    .data
    .globl previous_keyboard
    .balign 4
previous_keyboard:
    .word   0, 0
caller_stack:
    .long   0
    .word   0
hook_ran:
    .byte   0

    .section .note.GNU-stack, "", @progbits
