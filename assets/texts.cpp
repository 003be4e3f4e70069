// The advert's texts: the banner's message and the closing notice.
#include "advert/closing_screen.h"
#include "effects/banner.h"

// Each item is followed by two spaces, byte 29 (a left-right arrow in the
// ROM font) and two spaces; after the last separator the text starts over.
extern const char scroll_text[] =
    "Vorlanmere  \x1D  "
    "SysOp: Ostrevaine [zOL/KRV Courier, Talvo Team]  \x1D  "
    "TalvoNET  \x1D  "
    "WelboNET  \x1D  "
    "Talvo Beta  \x1D  "
    "dRavonite Dist  \x1D  "
    "QVL Site  \x1D  "
    "VoRq Site  \x1D  "
    "Huge ANSi/VGA Section  \x1D  "
    "No Ratios!  \x1D  "
    "USR Courier HST  \x1D  "
    "[212]555.0147  \x1D  ";
static_assert(sizeof scroll_text == 234, "233 bytes of text and the terminator");

// Code page 437: B3h a vertical line, DBh a full block, DDh and DEh the
// left and right half blocks. Lines 1 and 2 are 20 columns wide; line 3
// leaves the cursor below the end of the credit line.
extern const char closing_line_1[23] = "\xB3\xDD\xDB  Vorlanmere  \xDB\xDE\xB3\n\r";
extern const char closing_line_2[24] = "\xB3\xDD\xDB 212.555.0147 \xDB\xDE\xB3\n\n\r";
extern const char closing_line_3[33] = "Advert coded for Vorlanmere BBS\n";
