# Int 23h while the advert runs: break_keys.h says why.
#
# The handler runs in real mode on the program's stack, called by DOS
# from inside function 0Bh with DS holding whatever DOS had, so it reaches
# its flag through CS, the load segment, which holds the data too. It
# changes no register and no flag but the one byte, and IRET tells DOS to
# restart the function it broke off.

    .code16
    .text

break_handler:
    movb    $1, %cs:break_key_pressed
    iret

    .globl break_keys_take
break_keys_take:
    pushal
    pushw   %es
    movw    $0x3523, %ax            # get vector 23h: ES:BX
    int     $0x21
    movw    %bx, previous_break
    movw    %es, previous_break + 2
    popw    %es
    movw    $0x2523, %ax            # set vector 23h from DS:DX (DS = CS)
    movw    $break_handler, %dx
    int     $0x21
    popal
    retl

    .globl break_keys_give_back
break_keys_give_back:
    pushal
    movl    previous_break, %eax
    testl   %eax, %eax
    jz      1f                      # never taken
    pushw   %ds
    movw    %ax, %dx
    shrl    $16, %eax
    movw    %ax, %ds
    movw    $0x2523, %ax
    int     $0x21
    popw    %ds
1:  popal
    retl

    .data
    .globl break_key_pressed
previous_break:
    .word   0, 0
break_key_pressed:
    .byte   0

    .section .note.GNU-stack, "", @progbits
