/* The board block of the MS-DOS program: everything that is the board's
 * (its program name, the closing notice, the palette, the picture and the
 * banner), in one block at the end of the load image. The program is
 * linked once as a template with an empty block (board_block.S); a board's
 * program is the template with its block written in (exe_writer.h), so a
 * board needs no compiler.
 *
 * The block begins on a paragraph boundary with an 80-byte header, all
 * numbers little-endian:
 *
 *   0   8 bytes  "VMBOARD" and 1Ah
 *   8   2 bytes  format version, 1
 *   10  2 bytes  header size, 80
 *   12  4 bytes  where the block begins in the load image (also its
 *                address: the image is linked at 0)
 *   16  4 bytes  the block's size in the file, a whole number of
 *                paragraphs; the block is the last thing in the image
 *   20  4 bytes  0
 *   24  7 x 8    offset from the block's start and length in bytes of
 *                each item, in the order of the slots below
 *
 * Every item has a slot of its own at a fixed offset, so the advert's
 * arrays are plain symbols; each text ends with a 0 inside its slot
 * (lengths count no terminator). The banner comes last and alone varies
 * the block's size. The start-up code refuses a block whose header is not
 * this layout, and one with no banner (the template).
 *
 * Plain macros: start.S and board_block.S include this as well as C++. */
#pragma once

#define BOARD_BLOCK_MAGIC_LOW 0x4F424D56  /* "VMBO" */
#define BOARD_BLOCK_MAGIC_HIGH 0x1A445241 /* "ARD" 1Ah */
#define BOARD_BLOCK_VERSION 1
#define BOARD_BLOCK_HEADER_SIZE 80

#define BOARD_BLOCK_START_FIELD 12
#define BOARD_BLOCK_SIZE_FIELD 16
#define BOARD_BLOCK_ITEMS_FIELD 24
#define BOARD_BLOCK_ITEMS 7

/* The slots: offset from the block's start and size, terminator included. */
#define BOARD_NAME_OFFSET 80 /* up to eight characters, no .EXE */
#define BOARD_NAME_SLOT 16
#define BOARD_NOTICE_1_OFFSET 96 /* 80 columns, the line ends (up to 3) */
#define BOARD_NOTICE_2_OFFSET 180
#define BOARD_NOTICE_3_OFFSET 264
#define BOARD_NOTICE_SLOT 84
#define BOARD_PALETTE_OFFSET 352 /* 256 x red, green, blue, 0 to 63 */
#define BOARD_PALETTE_SIZE 768
#define BOARD_PICTURE_OFFSET 1120 /* 320 x 200 colour indexes */
#define BOARD_PICTURE_SIZE 64000
#define BOARD_BANNER_OFFSET 65120 /* up to 65535 bytes, separators included */
#define BOARD_BANNER_SLOT 65536
