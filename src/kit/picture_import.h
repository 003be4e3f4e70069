// A true-colour image made into a board's picture: cut to the shape of a
// 4:3 screen and scaled to 320 x 200 (whose pixels are taller than wide
// there), the band behind the banner darkened, and quantised with
// dithering by libimagequant into the palette entries the advert leaves
// free. The entries with a meaning get their colours: the text colours,
// the eye groups' starting colours, Vorlanmere's banner yellows, and the eye
// white for eyes painted from eyes.txt (board/eyes_file.h).
#pragma once

#include "kit/image_file.h"
#include "base/png_file.h"
#include "pc/scan_out.h"

#include <optional>
#include <string>
#include <vector>

namespace kit {

// The sysop's choice of what the picture shows, in the image's pixels
// (as it shows upright): `crop` the part to keep, `focus` the point to
// keep in the middle where the screen's 4:3 shape cuts more away. Without
// either, the middle of the image.
struct framing {
    struct area {
        int x, y, width, height;
    };
    struct point {
        int x, y;
    };
    std::optional<area> crop;
    std::optional<point> focus;
};

// The part of the image a picture is made from, in its pixels.
struct frame {
    double left, top, width, height;
};

// The frame `choice` gives on an image of `width` x `height`; false, with
// the reason, when the crop or the focus lies outside the image.
bool frame_of(int width, int height, const framing& choice, frame& f, std::string& error);

// The least share of an image of `width` x `height` that keeps twice the
// picture's pixels each way in the frame `choice` gives (see reduction).
double least_share(int width, int height, const framing& choice);

// Whether `f` is a part of an image of `width` x `height` a picture can be
// made from: its numbers finite, its size positive, all of it inside the
// image. If not, the reason in `error`.
bool frame_inside(const frame& f, int width, int height, std::string& error);

// The picture made from frame `f` of `image` (refused, as frame_inside
// says, when it is not inside it); `notes` get what the sysop
// should know (scaled up, fine detail under the band). False, with a
// reason, when the quantiser fails.
bool make_picture(const rgb_image& image, const frame& f, png_file::indexed_image& picture,
                  std::vector<std::string>& notes, std::string& error);

}  // namespace kit
