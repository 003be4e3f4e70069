/*
 * Makes the 320 x 200 picture of 256 colours from part of an RGB image. frame_of first picks a 4:3
 * part from the crop and focus; make_picture then averages it down, darkens the banner's band and
 * has libimagequant reduce the colours to as many as the palette has free. Those colours are
 * fitted in around the fixed entries, and a last pass mends band pixels the banner could not be
 * read on. The frame must be in the pixels of the image handed over, which may be a reduced one.
 */
#include "kit/picture_import.h"

#include <libimagequant.h>
#ifdef _OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "board/advert_palette.h"
#include "board/eyes_file.h"

namespace kit {

namespace {

// Kept as floats so that averaging and darkening do not round; the one rounding comes when the
// quantiser's bytes are made.
struct float_image {
    int width, height;
    std::vector<float> rgb;  // 0-255 per component
};

// How much of source cell [i, i+1) falls in [from, to).
double overlap(int i, double from, double to) { return std::max(0.0, std::min(to, i + 1.0) - std::max(from, double(i))); }

// Each picture pixel is the average of the part of frame `f` it covers.
float_image scale_down(const rgb_image& image, const frame& f) {
    float_image out{320, 200, std::vector<float>(320 * 200 * 3)};
    // The screen shows 320 x 200 as 4:3, so its pixels are taller than wide. A 640 x 480 frame
    // gives 2 by 2.4: picture row 1 covers 2.4 to 4.8, which is 0.6 of image row 2, all of row 3
    // and 0.8 of row 4.
    const double sx = f.width / 320, sy = f.height / 200;
    for (int y = 0; y < 200; ++y) {
        const double y0 = f.top + y * sy, y1 = y0 + sy;
        for (int x = 0; x < 320; ++x) {
            const double x0 = f.left + x * sx, x1 = x0 + sx;
            double sum[3] = {0, 0, 0}, weight = 0;
            // Truncating finds the first row only because frame_inside has ruled out negative
            // edges. The upper limit matters when rounding puts the frame a hair past the image;
            // dividing by the weight really gathered keeps such an edge pixel a true average.
            for (int iy = static_cast<int>(y0); iy < std::min<double>(y1, image.height); ++iy) {
                const double wy = overlap(iy, y0, y1);
                for (int ix = static_cast<int>(x0); ix < std::min<double>(x1, image.width); ++ix) {
                    const double w = wy * overlap(ix, x0, x1);
                    const uint8_t* p = image.pixels.data() + (static_cast<size_t>(iy) * image.width + ix) * 3;
                    for (int c = 0; c < 3; ++c) sum[c] += w * p[c];
                    weight += w;
                }
            }
            // A frame too thin for a double to tell its edges apart
            // covers no pixel's area: black, not 0 / 0.
            for (int c = 0; c < 3; ++c)
                out.rgb[(y * 320 + x) * 3 + c] = weight > 0 ? static_cast<float>(sum[c] / weight) : 0.0f;
        }
    }
    return out;
}

// The usual video weights for red, green and blue; they sum to 1, so the result stays within 0 to
// 255.
float luma(const float_image& p, int x, int y) {
    const float* c = &p.rgb[(y * 320 + x) * 3];
    return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
}

// How much the brightness changes from pixel to pixel in rows first to
// last, on average: fine detail (eyes, letters, hair) changes much.
double detail(const float_image& p, int first, int last) {
    // Adds the step to the right and the step down for each pixel. Column 319 has no right
    // neighbour and is left out, row 199 has none below and counts its steps across only. Where
    // neighbours differ by 4 both ways, the result is 8.
    double sum = 0;
    int count = 0;
    for (int y = first; y <= last; ++y)
        for (int x = 0; x + 1 < 320; ++x) {
            sum += std::fabs(luma(p, x + 1, y) - luma(p, x, y)) + (y + 1 < 200 ? std::fabs(luma(p, x, y + 1) - luma(p, x, y)) : 0);
            ++count;
        }
    return sum / count;
}

// The band's rows, and a row above and below for a softer edge, brought
// down to a third of their brightness, dark enough under the banner's
// yellows whatever the image held there.
void darken_band(float_image& picture) {
    // A component of 200 becomes 60 in the band and 120 in the two edge rows. Both edge rows must
    // exist, so the band may not start before row 1 or end after row 198.
    for (int y = board::band_first_row - 1; y <= board::band_last_row + 1; ++y) {
        const float keep = (y < board::band_first_row || y > board::band_last_row) ? 0.6f : 0.3f;
        for (int i = y * 320 * 3; i < (y + 1) * 320 * 3; ++i) picture.rgb[i] *= keep;
    }
}

// The entries left for the image, in rising order; their number is the quantiser's limit. What is
// passed over here must match what fixed_palette sets, or an image colour would overwrite a fixed
// one.
std::vector<int> free_entries() {
    std::vector<int> entries;
    for (int i = 0; i < 256; ++i) {
        board::level_colour c;
        bool banner = false;
        for (int row = 0; row < 8; ++row) banner = banner || i == board::banner_colour(row);
        if (!fixed_colour(i, c) && !banner && i != board::imported_eye_white) entries.push_back(i);
    }
    return entries;
}

void set_entry(png_file::indexed_image& picture, int index, board::level_colour c) {
    // The palette holds 8-bit components, while the board's colours are DAC levels from 0 to 63.
    picture.palette[3 * index] = pc::expand_6_to_8(c.red);
    picture.palette[3 * index + 1] = pc::expand_6_to_8(c.green);
    picture.palette[3 * index + 2] = pc::expand_6_to_8(c.blue);
}

// The fixed entries; the rest black until the quantiser fills them.
void fixed_palette(png_file::indexed_image& picture) {
    // Clears the whole palette, so it has to run before the image's colours are entered.
    picture.palette.assign(768, 0);
    for (int i = 0; i < 256; ++i) {
        board::level_colour c;
        if (fixed_colour(i, c)) set_entry(picture, i, c);
    }
    for (int row = 0; row < 8; ++row) set_entry(picture, board::banner_colour(row), board::banner_yellows[row]);
    set_entry(picture, board::imported_eye_white, board::eye_white);
}

// Owns the libimagequant handles for a single run: run() stores a new image and result without
// releasing earlier ones, and the destructor frees them. The image refers to the caller's pixels
// instead of copying them, so `rgba` must outlive this object.
class quantiser {
public:
    quantiser() : attr_(liq_attr_create()) {
#ifdef _OPENMP
        // Holds for the later parallel regions this thread starts, not for libimagequant alone.
        omp_set_num_threads(1);
#endif
    }
    ~quantiser() {
        if (result_) liq_result_destroy(result_);
        if (image_) liq_image_destroy(image_);
        liq_attr_destroy(attr_);
    }
    quantiser(const quantiser&) = delete;
    quantiser& operator=(const quantiser&) = delete;

    // Quantises `rgba` (320 x 200) into at most `colours` colours; the
    // two lowest bits of each component are left out, as the VGA's DAC
    // has six.
    bool run(std::vector<uint8_t>& rgba, int colours, std::vector<uint8_t>& indices,
             std::vector<board::level_colour>& palette) {
        // The handle is null when creation failed, so it is tested before it is used.
        if (!attr_ || liq_set_max_colors(attr_, colours) != LIQ_OK || liq_set_min_posterization(attr_, 2) != LIQ_OK)
            return false;
        image_ = liq_image_create_rgba(attr_, rgba.data(), 320, 200, 0);
        if (!image_ || liq_image_quantize(image_, attr_, &result_) != LIQ_OK) return false;
        // Full dithering: a smooth shade is made from neighbouring pixels of different colours,
        // which is how a light one can land in the dark band.
        liq_set_dithering_level(result_, 1.0f);
        indices.assign(64000, 0);
        // Comes before the palette is fetched, since remapping may still adjust the colours to the
        // pixels.
        if (liq_write_remapped_image(result_, image_, indices.data(), indices.size()) != LIQ_OK) return false;
        const liq_palette* p = liq_get_palette(result_);
        palette.clear();
        // Eight bits become a DAC level by dropping two: 255 gives 63, 200 gives 50. There may be
        // fewer colours than were allowed.
        for (unsigned i = 0; i < p->count; ++i)
            palette.push_back({static_cast<uint8_t>(p->entries[i].r >> 2), static_cast<uint8_t>(p->entries[i].g >> 2),
                               static_cast<uint8_t>(p->entries[i].b >> 2)});
        return true;
    }

private:
    liq_attr* attr_;
    liq_image* image_ = nullptr;
    liq_result* result_ = nullptr;
};

// The squared distance between two colours in DAC levels; it is only compared, so no root is
// needed.
double distance(board::level_colour a, board::level_colour b) {
    const double dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

// Dithering may still set a light pixel into the band; it takes the
// nearest colour of the picture the banner reads on (black at worst).
void keep_band_readable(png_file::indexed_image& picture, const std::vector<int>& used) {
    for (int i = board::band_first_row * 320; i < (board::band_last_row + 1) * 320; ++i) {
        const board::level_colour have = board::palette_colour(picture, picture.pixels[i]);
        if (banner_contrast(picture, have) >= board::least_contrast) continue;
        // Entry 0 is the first candidate, so a colour of the picture replaces it only when it is
        // both readable and nearer to the old one. If none is, the pixel becomes entry 0, whose
        // own contrast is not tested here.
        int best = 0;
        for (int entry : used) {
            const board::level_colour c = board::palette_colour(picture, entry);
            if (banner_contrast(picture, c) >= board::least_contrast &&
                distance(c, have) < distance(board::palette_colour(picture, best), have))
                best = entry;
        }
        picture.pixels[i] = static_cast<uint8_t>(best);
    }
}

}  // namespace

bool frame_of(int image_width, int image_height, const framing& choice, frame& f, std::string& error) {
    const struct {
        int width, height;
    } image{image_width, image_height};
    framing::area keep = choice.crop.value_or(framing::area{0, 0, image.width, image.height});
    if (keep.width < 1 || keep.height < 1 || keep.x < 0 || keep.y < 0 || keep.x + static_cast<long>(keep.width) > image.width ||
        keep.y + static_cast<long>(keep.height) > image.height) {
        error = "the crop " + std::to_string(keep.x) + "," + std::to_string(keep.y) + "," + std::to_string(keep.width) +
                "," + std::to_string(keep.height) + " is not inside the image, which is " + std::to_string(image.width) +
                " x " + std::to_string(image.height) + " pixels (as it shows upright): give X,Y,WIDTH,HEIGHT within it";
        return false;
    }
    const framing::point middle{keep.x + keep.width / 2, keep.y + keep.height / 2};
    const framing::point focus = choice.focus.value_or(middle);
    if (focus.x < keep.x || focus.y < keep.y || focus.x >= keep.x + keep.width || focus.y >= keep.y + keep.height) {
        error = "the focus " + std::to_string(focus.x) + "," + std::to_string(focus.y) + " is not inside the " +
                (choice.crop ? "crop" : "image, which is " + std::to_string(image.width) + " x " +
                                            std::to_string(image.height) + " pixels (as it shows upright)");
        return false;
    }
    // The largest part of a 4:3 screen's shape, as near centred on the
    // focus as the kept part allows.
    f.width = keep.width, f.height = keep.height;
    // Cuts the longer side: 1000 x 600 compares 3000 with 2400 and becomes 800 x 600, while 600 x
    // 600 becomes 600 x 450. The frame therefore never exceeds the kept part, which the clamp
    // below depends on.
    if (f.width * 3 > f.height * 4) f.width = f.height * 4 / 3;
    else f.height = f.width * 3 / 4;
    const auto place = [](double centre, double size, double from, double room) {
        // The 0.5 aims at the middle of the focus pixel, and the clamp keeps the frame in the kept
        // part. With 1000 pixels of room and a frame of 800, a focus at 450 starts it at 50.5; one
        // at 900 would start it at 500.5 and is held at 200.
        return std::clamp(centre + 0.5 - size / 2, from, from + room - size);
    };
    if (choice.focus) {
        f.left = place(focus.x, f.width, keep.x, keep.width);
        f.top = place(focus.y, f.height, keep.y, keep.height);
    } else {
        // Centred directly, since going through the whole-numbered middle would shift the frame:
        // 100.5 instead of 100 for 800 in 1000.
        f.left = keep.x + (keep.width - f.width) / 2;
        f.top = keep.y + (keep.height - f.height) / 2;
    }
    return true;
}

double least_share(int width, int height, const framing& choice) {
    const framing::area keep = choice.crop.value_or(framing::area{0, 0, width, height});
    // The width the 4:3 frame will have. It should keep 640 pixels, two for each of the picture's
    // 320: an uncropped 4000 x 3000 image gives 640 / 4000 = 0.16, an 800 x 600 crop gives 0.8,
    // and a smaller crop asks for the full size.
    const double across = std::min<double>(keep.width, keep.height * 4.0 / 3.0);
    return std::min(1.0, 640.0 / std::max(1.0, across));
}

bool frame_inside(const frame& f, int width, int height, std::string& error) {
    // The frame is scaled into the pixels read (import_command.cpp), which
    // may put its far edge a rounding error past the image's.
    const double slack = 1e-6;
    const bool finite = std::isfinite(f.left) && std::isfinite(f.top) && std::isfinite(f.width) && std::isfinite(f.height);
    if (finite && f.width > 0 && f.height > 0 && f.left >= 0 && f.top >= 0 && f.left + f.width <= width + slack &&
        f.top + f.height <= height + slack)
        return true;
    const auto number = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    error = "the part of the image to make the picture from (" + number(f.left) + ", " + number(f.top) + ", " +
            number(f.width) + " x " + number(f.height) + ") is not inside the image, which is " +
            std::to_string(width) + " x " + std::to_string(height) +
            " pixels: give a part within it, of a width and a height above 0";
    return false;
}

bool make_picture(const rgb_image& image, const frame& f, png_file::indexed_image& picture,
                  std::vector<std::string>& notes, std::string& error) {
    if (!frame_inside(f, image.width, image.height, error)) return false;
    // scale_down finds pixels by the stated width and height, so a shorter buffer would be read
    // past its end.
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        error = "the image's pixels are not as many as its size says";
        return false;
    }
    float_image scaled = scale_down(image, f);
    // 240 and not 200, because a 4:3 frame 320 wide is 240 high.
    if (f.width < 320 || f.height < 240) {
        notes.push_back("scaled up from " + std::to_string(std::lround(f.width)) + " x " +
                        std::to_string(std::lround(f.height)) +
                        " pixels, so it will look blurred: an image (or crop) of 320 x 240 or more keeps its detail");
    }
    // Fine detail is lost in the dark band; a band quieter than the rest
    // of the picture is what the frame should give.
    const double band = detail(scaled, board::band_first_row, board::band_last_row), whole = detail(scaled, 0, 199);
    // Both tests must hold: a band of 12 is noted when the whole is 7 (limit 10.5), but not when
    // it is 9 (limit 13.5). The picture is made either way.
    if (band > 8 && band > 1.5 * whole) {
        const double rows = f.height / 200;
        notes.push_back("fine detail falls under the band of rows 19-26 (the image's rows " +
                        std::to_string(std::lround(f.top + board::band_first_row * rows)) + "-" +
                        std::to_string(std::lround(f.top + (board::band_last_row + 1) * rows) - 1) +
                        "), which is darkened behind the banner: frame the image otherwise with --focus X,Y or "
                        "--crop X,Y,WIDTH,HEIGHT, and look at --preview FILE.png");
    }
    // Done before quantising, so the palette is chosen for the darkened colours.
    darken_band(scaled);
    std::vector<uint8_t> rgba(64000 * 4);
    for (int i = 0; i < 64000; ++i) {
        for (int c = 0; c < 3; ++c)
            rgba[4 * i + c] = static_cast<uint8_t>(std::clamp(std::lround(scaled.rgb[3 * i + c]), 0L, 255L));
        rgba[4 * i + 3] = 255;
    }
    const std::vector<int> entries = free_entries();
    std::vector<uint8_t> indices;
    std::vector<board::level_colour> colours;
    // Declared after `rgba`, so it is destroyed first, while the pixels it refers to still exist.
    quantiser q;
    if (!q.run(rgba, static_cast<int>(entries.size()), indices, colours)) {
        error = "the quantiser (libimagequant) could not reduce the image's colours";
        return false;
    }
    picture.width = 320;
    picture.height = 200;
    fixed_palette(picture);
    std::vector<int> used(colours.size());
    for (size_t k = 0; k < colours.size(); ++k) {
        // Colour k of the quantiser goes to the k-th free entry; the pixels are renumbered the
        // same way below.
        used[k] = entries[k];
        set_entry(picture, entries[k], colours[k]);
    }
    picture.pixels.resize(64000);
    for (int i = 0; i < 64000; ++i) picture.pixels[i] = static_cast<uint8_t>(entries[indices[i]]);
    // Last, because it looks colours up in the finished palette and changes pixels already
    // renumbered.
    keep_band_readable(picture, used);
    return true;
}

}  // namespace kit
