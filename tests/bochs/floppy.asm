; A 1.44 MB boot floppy that runs one MS-DOS program on a bare PC, for
; testing the program in Bochs.
;
;   nasm -f bin -DPROGRAM='"VORLAN.EXE"' floppy.asm -o floppy.img
;
; Sector 0 is the boot sector: the BIOS loads it at 0000h:7C00h, and it
; reads the loader from the sectors after it to 0000h:7E00h. The program
; file follows the loader from a sector boundary, as it is, and the rest
; of the disk is zeros. There is no file system: the loader knows where
; the program starts and takes its length from the MZ header.

    bits 16
    org 0x7C00

sectors_per_track equ 18
heads equ 2
disk_bytes equ 80 * heads * sectors_per_track * 512

boot:
    cli
    xor ax, ax
    mov ds, ax
    mov es, ax
    mov ss, ax
    mov sp, 0x7C00
    sti
    cld
    mov [boot_drive], dl
    ; The loader lies on track 0, head 0, from sector 2: one read.
    mov ax, 0x0200 | loader_sectors
    mov bx, loader
    mov cx, 2
    xor dh, dh
    int 0x13
    jc .failed
    jmp loader
.failed:
    mov si, boot_failed
.next:
    lodsb
    test al, al
    jz .halt
    out 0xE9, al
    jmp .next
.halt:
    hlt
    jmp .halt

boot_failed db "vorlan-loader: the loader could not be read", 10, 0
boot_drive db 0

    times 510 - ($ - $$) db 0
    dw 0xAA55

loader:
%include "loader.asm"
    align 512, db 0
loader_end:
loader_sectors equ (loader_end - loader) / 512

; The boot sector reads the loader from the first track in one go.
absolute 0
    resb sectors_per_track - 1 - loader_sectors
section .text

program_lba equ ($ - $$) / 512
program:
    incbin PROGRAM
    times disk_bytes - ($ - $$) db 0
