// The wound in the big face's forehead: a dark hole whose inner wall
// catches the light on its far side, a splash of lit blood around it with a
// few wet glints and dried crust, and a trickle running down between the
// eyes into a drop.
#include "art.h"
#include "sprite.h"

namespace painter {

namespace {

const char* const wound_rows[] = {
    "                   ",
    "        RbR        ",
    "     Rb RbbR  R    ",
    "    RbbbRRRbRrr    ",
    "   6bcbRRRrRrrm6   ",
    "   RbcRrMMmMrrMm   ",
    "  rbbRMDddddDmMm   ",
    " 6bbRMDdKKKKdDmMr  ",
    "  RbrMdKKKKKKdMrm  ",
    "  rRrDdKKKKKKdrMm  ",
    "  mrRmDdKKKKdDrMm6 ",
    "  6mrMmDddddDrr4m  ",
    "   mmMmDDDDrrM4m   ",
    "    mmMMmrrrMmm    ",
    "      mm4rrMm      ",
    "        rrM        ",
    "        rrM        ",
    "        rrMm       ",
    "         rM        ",
    "         rM        ",
    "         rM        ",
    "         rMm       ",
    "        RbrMm      ",
    "        bRrMm      ",
    "        mrMMm      ",
    "         mmm       ",
};

const sprite_ink wound_inks[] = {
    {'K', 47}, {'d', 46}, {'D', 44}, {'m', 42}, {'M', 40}, {'r', 37},
    {'R', 35}, {'b', 33}, {'c', 12}, {'4', 4},  {'6', 6},
};

}  // namespace

void paint_wound(canvas& c) {
    paint_sprite(c, 155, 54, wound_rows, sizeof wound_rows / sizeof wound_rows[0], wound_inks,
                 sizeof wound_inks / sizeof wound_inks[0]);
}

}  // namespace painter
