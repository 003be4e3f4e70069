// A true-colour image made into a board's picture: cut to the shape of a
// 4:3 screen and scaled to 320 x 200 (whose pixels are taller than wide
// there), the band behind the banner darkened, and quantised with
// dithering by libimagequant into the palette entries the advert leaves
// free. The entries with a meaning get their colours: the text colours,
// the eye groups' starting colours, Vorlanmere's banner yellows.
#pragma once

#include "image_file.h"
#include "hosts/png_file.h"
#include "pc/scan_out.h"

namespace kit {

// False, with a reason, when the quantiser fails.
bool make_picture(const rgb_image& image, png_file::indexed_image& picture, std::string& error);

}  // namespace kit
