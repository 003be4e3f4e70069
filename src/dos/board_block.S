# The template's board block (board_block.h): the header with every slot
# in place and no board in it. The advert's arrays are the slots; the
# linker script puts the block last in the load image, and a board's
# program has its own block written over this one.

#include "dos/board_block.h"

    .section .board, "a"
    .balign 16
    .globl  board_block, board_program_name
    .globl  closing_line_1, closing_line_2, closing_line_3
    .globl  picture_palette, picture, scroll_text
board_block:
    .long   BOARD_BLOCK_MAGIC_LOW, BOARD_BLOCK_MAGIC_HIGH
    .word   BOARD_BLOCK_VERSION, BOARD_BLOCK_HEADER_SIZE
    .long   board_block
    .long   board_block_end - board_block
    .long   0
    .long   BOARD_NAME_OFFSET, 0
    .long   BOARD_NOTICE_1_OFFSET, 0
    .long   BOARD_NOTICE_2_OFFSET, 0
    .long   BOARD_NOTICE_3_OFFSET, 0
    .long   BOARD_PALETTE_OFFSET, 0
    .long   BOARD_PICTURE_OFFSET, 0
    .long   BOARD_BANNER_OFFSET, 0

    .org    BOARD_NAME_OFFSET
board_program_name:
    .org    BOARD_NOTICE_1_OFFSET
closing_line_1:
    .org    BOARD_NOTICE_2_OFFSET
closing_line_2:
    .org    BOARD_NOTICE_3_OFFSET
closing_line_3:
    .org    BOARD_PALETTE_OFFSET
picture_palette:
    .org    BOARD_PICTURE_OFFSET
picture:
    .org    BOARD_BANNER_OFFSET
scroll_text:
    # The empty banner's terminator, and the paragraph it begins.
    .fill   16
board_block_end:

    .section .note.GNU-stack, "", @progbits
