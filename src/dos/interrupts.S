# Calls of BIOS and DOS interrupts from the program's 32-bit code.
#
# Each entry takes a pointer to a registers record (EAX, EBX, ECX, EDX
# and the carry flag on return), loads the registers, raises the
# interrupt and stores what came back. BIOSes of the time may change any
# register, the upper halves and BP included, so all are saved around it.

    .code16
    .text

.macro interrupt_entry number
    .globl interrupt_\number
interrupt_\number:
    pushal
    movl    36(%esp), %esi
    movl    (%esi), %eax
    movl    4(%esi), %ebx
    movl    8(%esi), %ecx
    movl    12(%esi), %edx
    pushl   %esi
    int     $0x\number
    popl    %esi
    movl    %eax, (%esi)
    movl    %ebx, 4(%esi)
    movl    %ecx, 8(%esi)
    movl    %edx, 12(%esi)
    setc    16(%esi)
    popal
    retl
.endm

    interrupt_entry 10
    interrupt_entry 16
    interrupt_entry 21

    .section .note.GNU-stack, "", @progbits
