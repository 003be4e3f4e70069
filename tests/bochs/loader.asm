; The loader: test equipment that runs one MS-DOS program on a bare PC
; and reports what happened through port E9h, Bochs's debug port. It is
; no DOS. It gives the program
;   - its MZ load image at segment 1010h, relocated, behind a program
;     segment prefix at 1000h (INT 20h at offset 0, the top of memory at
;     2, an empty command tail, no environment);
;   - interrupt 21h functions 07h (key read, no echo; an extended key
;     gives 0, then its scan code), 0Bh (key test), 09h (string output,
;     to the port and the screen), 25h and 35h (set and get a vector)
;     and 4Ch (exit), and interrupt 20h; any other function is reported
;     and ends the run;
;   - Ctrl+C and Ctrl+Break as MS-DOS has them: its int 1Bh notes a
;     break, and function 0Bh, finding a break noted or Ctrl+C (03h) next
;     in the buffer, takes it off, echoes ^C and calls int 23h; when the
;     handler returns, the function starts again. Int 23h's default ends
;     the program where it stands, as DOS's does. The word 0000h that the
;     BIOS stores for Ctrl+Break is dropped as DOS's CON driver drops it.
;     With KEEP_INT_23 defined, function 25h leaves vector 23h as it is,
;     as for a program that never sets a handler;
;   - a key: at key test number KEY_TESTS, before the answer, KEY_CODE
;     goes into the BIOS keyboard buffer; code 0000h is Ctrl+Break, typed
;     as the BIOS's keyboard interrupt does it (the buffer emptied, int
;     1Bh called, then the word stored);
;   - a start screen as DOS leaves it: mode 03h, C:\>VORLAN typed on row
;     1, the cursor at the start of row 2.
; It reports the processor's faults (#DE, #UD, #SS, #GP: in real mode
; they arrive as interrupts 00h, 06h, 0Ch, 0Dh) with where they happened.
; At the exit it reports the status, the video mode, whether vectors 1Bh
; and 23h are back as the loader set them, the cursor and text memory in
; hex, then ends Bochs through its shutdown port. The BIOS's timer tick count
; at the start and at the exit tells how long the program ran. Every
; report line begins with "vorlan-loader: ".

%ifndef KEY_TESTS
%define KEY_TESTS 1
%endif
%ifndef KEY_CODE
%define KEY_CODE 0x3B00
%endif

psp_segment equ 0x1000
load_segment equ psp_segment + 0x10
bounce equ 0x0600           ; one sector, below the boot sector
text_segment equ 0xB800
text_rows equ 25
row_bytes equ 160

; MZ header fields.
mz_pages equ 4
mz_relocations equ 6
mz_header_paragraphs equ 8
mz_minimum_allocation equ 10
mz_ss equ 14
mz_sp equ 16
mz_ip equ 20
mz_cs equ 22
mz_relocation_table equ 24
mz_fields equ 28

start:
    ; DS = ES = SS = 0 from the boot sector.
    cli
    mov si, vectors
    mov cx, vector_count
.vector:
    lodsw
    mov di, ax
    movsw
    xor ax, ax
    stosw
    loop .vector
    sti

    mov ax, 0x0003
    int 0x10
    mov si, typed_command
.echo:
    lodsb
    test al, al
    jz .read_header
    mov ah, 0x0E
    mov bx, 0x0007
    int 0x10
    jmp .echo

.read_header:
    mov ax, program_lba
    call read_sector
    cmp word [bounce], 'MZ'
    jne not_mz
    mov si, bounce
    mov di, header
    mov cx, mz_fields / 2
    rep movsw

    ; The file's paragraphs past the header, and the minimum allocation,
    ; must fit below the top of conventional memory.
    int 0x12
    mov cl, 6
    shl ax, cl
    mov [memory_top], ax
    mov ax, [header + mz_pages]
    cmp ax, 0x0800              ; 1 MB or more
    jae too_large
    mov cl, 5
    shl ax, cl
    sub ax, [header + mz_header_paragraphs]
    add ax, [header + mz_minimum_allocation]
    jc too_large
    add ax, load_segment
    jc too_large
    cmp ax, [memory_top]
    ja too_large

    ; Sector i of the file goes to (load segment - header paragraphs +
    ; 32 i):0, so the image lands at the load segment and the header
    ; just below it, where the prefix is built afterwards.
    xor bx, bx
.load:
    cmp bx, [header + mz_pages]
    jae .relocate
    mov ax, program_lba
    add ax, bx
    call read_sector
    mov ax, bx
    mov cl, 5
    shl ax, cl
    add ax, load_segment
    sub ax, [header + mz_header_paragraphs]
    mov es, ax
    xor di, di
    mov si, bounce
    mov cx, 256
    rep movsw
    inc bx
    jmp .load

.relocate:
    ; Each entry is offset, segment (from the load segment) of a word
    ; that gets the load segment added.
    mov cx, [header + mz_relocations]
    mov si, [header + mz_relocation_table]
    mov ax, load_segment
    sub ax, [header + mz_header_paragraphs]
    mov ds, ax
    jcxz .prefix
.entry:
    lodsw
    mov di, ax
    lodsw
    add ax, load_segment
    mov es, ax
    add word [es:di], load_segment
    loop .entry

.prefix:
    xor ax, ax
    mov ds, ax
    mov ax, psp_segment
    mov es, ax
    xor di, di
    xor ax, ax
    mov cx, 128
    rep stosw
    mov word [es:0x00], 0x20CD
    mov ax, [memory_top]
    mov [es:0x02], ax
    mov word [es:0x80], 0x0D00

    mov si, loaded_message
    call print
    mov ax, load_segment
    call hex_word
    call new_line
    call report_ticks

    ; As DOS starts a program: SS:SP and CS:IP from the header, DS = ES
    ; = the prefix.
    cli
    mov ax, load_segment
    add ax, [header + mz_ss]
    mov ss, ax
    mov sp, [header + mz_sp]
    sti
    mov ax, load_segment
    add ax, [header + mz_cs]
    push ax
    push word [header + mz_ip]
    mov ax, psp_segment
    mov ds, ax
    mov es, ax
    xor ax, ax
    retf

not_mz:
    mov si, not_mz_message
    jmp fail
too_large:
    mov si, too_large_message
    jmp fail
disk_error:
    mov si, disk_error_message
fail:
    call print
    jmp shutdown

; Reads sector AX (counted from 0) of the floppy into 0000h:bounce.
read_sector:
    push bx
    xor dx, dx
    mov cx, sectors_per_track
    div cx
    mov cl, dl
    inc cl                      ; sector, from 1
    mov dh, al
    and dh, 1                   ; head
    shr ax, 1
    mov ch, al                  ; cylinder
    mov dl, [boot_drive]
    xor ax, ax
    mov es, ax
    mov bx, bounce
    mov ax, 0x0201
    int 0x13
    pop bx
    jc disk_error
    ret

; ---- DOS services, interrupt 21h ----------------------------------------

dos:
    sti
    cmp ah, 0x0B
    je key_test
    cmp ah, 0x07
    je key_read
    cmp ah, 0x09
    je write_string
    cmp ah, 0x25
    je set_vector
    cmp ah, 0x35
    je get_vector
    cmp ah, 0x4C
    je program_exit
    mov si, unsupported_message
    call print
    mov al, ah
    call hex_byte
    call new_line
    jmp shutdown

key_test:
    inc word [cs:key_tests]
    cmp word [cs:key_tests], KEY_TESTS
    jne .check
    call type_key
.check:
    cmp byte [cs:break_noted], 0
    jne .break
    mov ah, 0x01
    int 0x16
    jz .answer
    cmp al, 0x03
    je .ctrl_c
    test ax, ax
    jnz .answer
    xor ah, ah                  ; Ctrl+Break's word: dropped
    int 0x16
    jmp .check
.ctrl_c:
    xor ah, ah
    int 0x16
.break:
    mov byte [cs:break_noted], 0
    push bx
    push si
    mov si, ctrl_c_message
    call print
    mov ax, [cs:key_tests]
    call hex_word
    call new_line
    mov si, echo_ctrl_c
.echo:
    cs lodsb
    test al, al
    jz .call
    mov ah, 0x0E
    mov bx, 0x0007
    int 0x10
    jmp .echo
.call:
    int 0x23
    mov si, returned_message
    call print
    pop si
    pop bx
    jmp .check
.answer:
    mov al, 0xFF
    cmp byte [cs:pending_scan_code], 0
    jne .done
    mov ah, 0x01
    int 0x16
    mov al, 0xFF
    jnz .done
    xor al, al
.done:
    mov ah, 0x0B
    iret

key_read:
    mov al, [cs:pending_scan_code]
    test al, al
    jz .read
    mov byte [cs:pending_scan_code], 0
    jmp .done
.read:
    xor ah, ah
    int 0x16
    test ax, ax
    jz .read                    ; Ctrl+Break's word: dropped
    test al, al
    jnz .done
    mov [cs:pending_scan_code], ah
.done:
    mov ah, 0x07
    iret

; DS:DX, up to "$".
write_string:
    push ax
    push bx
    push si
    mov si, dx
.next:
    lodsb
    cmp al, '$'
    je .done
    out 0xE9, al
    mov ah, 0x0E
    mov bx, 0x0007
    int 0x10
    jmp .next
.done:
    pop si
    pop bx
    pop ax
    iret

; The key KEY_CODE, at the chosen key test.
type_key:
    push ax
    push cx
%if KEY_CODE == 0
    push ds
    xor ax, ax
    mov ds, ax
    cli
    mov ax, [0x041C]            ; the buffer's tail becomes its head
    mov [0x041A], ax
    sti
    pop ds
    int 0x1B
%endif
    mov ah, 0x05
    mov cx, KEY_CODE
    int 0x16
    pop cx
    pop ax
    ret

; AL the vector, DS:DX the handler.
set_vector:
    push bx
    push es
%ifdef KEEP_INT_23
    cmp al, 0x23
    je .kept
%endif
    xor bx, bx
    mov es, bx
    mov bl, al
    shl bx, 2
    cli
    mov [es:bx], dx
    mov [es:bx + 2], ds
    sti
.kept:
    pop es
    pop bx
    iret

; AL the vector; ES:BX its handler.
get_vector:
    push ds
    xor bx, bx
    mov ds, bx
    mov bl, al
    shl bx, 2
    les bx, [bx]
    pop ds
    iret

; What MS-DOS's int 1Bh does: the break is noted for DOS to find.
break_pressed:
    mov byte [cs:break_noted], 1
    iret

; What int 23h's default does through DOS: the program ends, at once.
ctrl_c_default:
    xor ax, ax
    mov ds, ax
    mov si, ctrl_c_ended_message
    call print
    xor al, al
    jmp program_exit

program_end:
    xor al, al
program_exit:
    xor bx, bx
    mov ds, bx
    mov si, exit_message
    call print
    call hex_byte
    call new_line
    call report_ticks
    mov si, video_mode_message
    call print
    mov al, [0x0449]
    call hex_byte
    call new_line
    mov si, vectors_message
    call print
    mov si, vectors_back
    cmp word [0x1B * 4], break_pressed
    jne .changed
    cmp word [0x23 * 4], ctrl_c_default
    jne .changed
    mov ax, [0x1B * 4 + 2]
    or ax, [0x23 * 4 + 2]
    jz .vectors
.changed:
    mov si, vectors_changed
.vectors:
    call print
    mov si, key_tests_message
    call print
    mov ax, [key_tests]
    call hex_word
    call new_line
    mov si, cursor_message
    call print
    mov ah, 0x03
    xor bh, bh
    int 0x10
    mov al, dh
    call hex_byte
    mov al, ' '
    out 0xE9, al
    mov al, dl
    call hex_byte
    call new_line

    mov ax, text_segment
    mov es, ax
    xor di, di
    xor bx, bx
.row:
    mov si, text_message
    call print
    mov al, bl
    call hex_byte
    mov al, ' '
    out 0xE9, al
    mov cx, row_bytes
.byte:
    mov al, [es:di]
    inc di
    call hex_byte
    loop .byte
    call new_line
    inc bx
    cmp bx, text_rows
    jb .row
    mov si, end_message
    call print
    jmp shutdown

; ---- Faults ----------------------------------------------------------------

fault_de:
    mov si, de_name
    jmp fault
fault_ud:
    mov si, ud_name
    jmp fault
fault_ss:
    mov si, ss_name
    jmp fault
fault_gp:
    mov si, gp_name
fault:
    ; Real mode pushes no error code: IP, CS, FLAGS.
    mov bp, sp
    push si
    mov si, fault_message
    call print
    pop si
    call print
    mov si, at_message
    call print
    mov ax, [ss:bp + 2]
    call hex_word
    mov al, ':'
    out 0xE9, al
    mov ax, [ss:bp]
    call hex_word
    call new_line
    jmp shutdown

; ---- Reports ---------------------------------------------------------------

; The string at CS:SI, to the debug port.
print:
    push ax
.next:
    cs lodsb
    test al, al
    jz .done
    out 0xE9, al
    jmp .next
.done:
    pop ax
    ret

hex_word:
    xchg al, ah
    call hex_byte
    xchg al, ah
hex_byte:
    push ax
    shr al, 4
    call hex_digit
    pop ax
    push ax
    and al, 0x0F
    call hex_digit
    pop ax
    ret

hex_digit:
    add al, '0'
    cmp al, '9'
    jbe .out
    add al, 'A' - '9' - 1
.out:
    out 0xE9, al
    ret

; The BIOS's timer tick count (18.2 a second), low word.
report_ticks:
    push ds
    xor ax, ax
    mov ds, ax
    mov si, ticks_message
    call print
    mov ax, [0x046C]
    call hex_word
    call new_line
    pop ds
    ret

new_line:
    push ax
    mov al, 10
    out 0xE9, al
    pop ax
    ret

; Bochs leaves when "Shutdown" is written to port 8900h.
shutdown:
    cli
    mov si, shutdown_word
    mov dx, 0x8900
.next:
    cs lodsb
    test al, al
    jz .halt
    out dx, al
    jmp .next
.halt:
    hlt
    jmp .halt

; ---- Data ------------------------------------------------------------------

vectors:
    dw 0x00 * 4, fault_de
    dw 0x06 * 4, fault_ud
    dw 0x0C * 4, fault_ss
    dw 0x0D * 4, fault_gp
    dw 0x1B * 4, break_pressed
    dw 0x23 * 4, ctrl_c_default
    dw 0x20 * 4, program_end
    dw 0x21 * 4, dos
vector_count equ ($ - vectors) / 4

typed_command db "C:\>VORLAN", 13, 10, 0
loaded_message db "vorlan-loader: program loaded at segment ", 0
not_mz_message db "vorlan-loader: the program has no MZ header", 10, 0
too_large_message db "vorlan-loader: the program does not fit in memory", 10, 0
disk_error_message db "vorlan-loader: the floppy could not be read", 10, 0
unsupported_message db "vorlan-loader: unsupported DOS function ", 0
exit_message db "vorlan-loader: exit status ", 0
ticks_message db "vorlan-loader: timer ticks ", 0
key_tests_message db "vorlan-loader: key tests ", 0
ctrl_c_message db "vorlan-loader: Ctrl+C at key test ", 0
echo_ctrl_c db "^C", 13, 10, 0
returned_message db "vorlan-loader: int 23h returned", 10, 0
ctrl_c_ended_message db "vorlan-loader: int 23h ended the program", 10, 0
video_mode_message db "vorlan-loader: video mode ", 0
vectors_message db "vorlan-loader: vectors 1Bh 23h ", 0
vectors_back db "back", 10, 0
vectors_changed db "changed", 10, 0
cursor_message db "vorlan-loader: cursor ", 0
text_message db "vorlan-loader: text ", 0
end_message db "vorlan-loader: end", 10, 0
fault_message db "vorlan-loader: fault ", 0
de_name db "#DE (divide error)", 0
ud_name db "#UD (invalid opcode)", 0
ss_name db "#SS (stack segment)", 0
gp_name db "#GP (general protection)", 0
at_message db " at ", 0
shutdown_word db "Shutdown", 0

key_tests dw 0
pending_scan_code db 0
break_noted db 0
memory_top dw 0
header times mz_fields db 0
