/*
 * Reads an image by its first bytes, not its name: a PNG goes through libpng's simplified
 * interface, a JPEG through libjpeg, and both end as packed RGB rows. Each path reads the header
 * first, has the size judged, and only then makes room for the pixels. A failure in libjpeg leaves
 * by longjmp to decode_jpeg, so whatever must survive the jump is owned by its caller, read_jpeg.
 * The orientation found on the way is applied last, by oriented.
 */
#include "kit/image_file.h"

#include <libexif/exif-data.h>
#include <png.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>

#include "base/input_file.h"

namespace kit {

namespace {

// Pixels with transparency, red, green, blue and alpha, laid over black
// as the screen would show them, packed into red, green and blue in place.
void flatten(std::vector<uint8_t>& pixels, bool& any_transparent) {
    // Working in place is possible because the byte written, 3i+c, is never past the one just
    // read, 4i+c. The 127 rounds to nearest: a component of 200 at alpha 128 gives (25600 + 127) /
    // 255 = 100.
    const size_t count = pixels.size() / 4;
    for (size_t i = 0; i < count; ++i) {
        const unsigned alpha = pixels[4 * i + 3];
        // Set by a pixel that is not opaque, not by the mere presence of an alpha channel.
        any_transparent = any_transparent || alpha != 255;
        for (int c = 0; c < 3; ++c) pixels[3 * i + c] = static_cast<uint8_t>((pixels[4 * i + c] * alpha + 127) / 255);
    }
    pixels.resize(count * 3);
    pixels.shrink_to_fit();
}

bool read_png(FILE* file, rgb_image& image, image_facts& facts, std::string& error) {
    // libpng requires the structure zeroed and its version set before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, file)) {
        error = std::string("the PNG cannot be read (libpng: ") + png.message + "): it is damaged";
        return false;
    }
    // Only the header has been read here, so a huge size is turned away before the pixels are
    // allocated.
    if (!small_enough(png.width, png.height, error)) {
        png_image_free(&png);
        return false;
    }
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Setting the format asks libpng to convert grey, palette and 16-bit images to 8-bit
    // components. It must precede PNG_IMAGE_SIZE, which counts bytes from it: 320 x 200 takes 256
    // 000 as RGBA, 192 000 as RGB.
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = std::string("the PNG cannot be decoded (libpng: ") + png.message + "): it is damaged or cut short";
        png_image_free(&png);
        return false;
    }
    if (alpha) flatten(image.pixels, facts.flattened);
    facts.full_width = image.width, facts.full_height = image.height;
    return true;
}

// libjpeg's error manager, its progress monitor and where a failure
// jumps back to, in one; libjpeg prints nothing: its fatal errors and
// its warnings end here. Nothing that needs a destructor is made between
// a failure and the jump.
enum class jpeg_failure { none, libjpeg, memory, cut_short, scans };

struct jpeg_reading {
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf back;
    // Why decoding stopped, set just before the jump; with `message` it is what failure_text has
    // to go by afterwards.
    jpeg_failure failure = jpeg_failure::none;
    char message[JMSG_LENGTH_MAX] = {};
    bool damaged = false;
};

jpeg_reading& reading_of(j_common_ptr info) { return *static_cast<jpeg_reading*>(info->client_data); }

[[noreturn]] void fail(j_common_ptr info, jpeg_failure why) {
    reading_of(info).failure = why;
    std::longjmp(reading_of(info).back, 1);
}

[[noreturn]] void on_jpeg_error(j_common_ptr info) {
    // The memory codes get a fixed text of their own, so libjpeg's message is formatted only for
    // the rest. A library without temporary files reports JERR_NO_BACKING_STORE when
    // max_memory_to_use is passed.
    const int code = info->err->msg_code;
    if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY) fail(info, jpeg_failure::memory);
    info->err->format_message(info, reading_of(info).message);
    fail(info, jpeg_failure::libjpeg);
}

// Warnings: the end of the file before the end of the picture fails the
// import (the picture would be finished in grey), and so does a file's
// end marker where the picture's data goes on (a file cut short and
// closed again, or a header claiming more pixels than the file holds);
// other damage is noted.
void on_jpeg_message(j_common_ptr info, int level) {
    // Negative levels are warnings; 0 and above are advice and tracing, which say nothing of
    // damage.
    if (level >= 0) return;
    const int code = info->err->msg_code;
    // JWRN_HIT_MARKER says that some marker stood where data should go on; only the end marker
    // means the picture was cut. Others, such as a misplaced restart marker, count as damage and
    // decoding goes on.
    const bool ended = code == JWRN_HIT_MARKER && info->is_decompressor &&
                       reinterpret_cast<j_decompress_ptr>(info)->unread_marker == JPEG_EOI;
    if (code == JWRN_JPEG_EOF || ended) fail(info, jpeg_failure::cut_short);
    reading_of(info).damaged = true;
}

void on_jpeg_output(j_common_ptr) {}

// libjpeg calls this while it works, also while it takes in all the scans of a progressive file
// before the first row comes out. With the limit at 100, the 101st scan ends the decoding.
void count_scans(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > most_jpeg_scans)
        fail(info, jpeg_failure::scans);
}

// The 256 MB in the text is written out by hand, so it has to change together with
// most_jpeg_memory.
std::string failure_text(const jpeg_reading& reading) {
    switch (reading.failure) {
        case jpeg_failure::memory:
            return "the JPEG would need more than 256 MB to decode: save it as a baseline (not progressive) JPEG, "
                   "or a smaller one";
        case jpeg_failure::cut_short:
            return "the JPEG file ends before its picture does: it was cut short (a copy or download that did not "
                   "finish?); give the whole file";
        case jpeg_failure::scans:
            return "the JPEG holds more than " + std::to_string(most_jpeg_scans) +
                   " scans, which only cost time to decode: save it again as a plain JPEG";
        default:
            return std::string("the JPEG cannot be decoded (libjpeg: ") + reading.message + "): it is damaged";
    }
}

// The EXIF orientation of the saved APP1 marker, 1 when there is none.
int exif_orientation(j_decompress_ptr info) {
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        // APP1 also carries other data, such as XMP, so the signature decides; the length is
        // tested first to keep memcmp within the marker.
        if (m->marker != JPEG_APP0 + 1 || m->data_length < 6 || std::memcmp(m->data, "Exif\0\0", 6) != 0) continue;
        ExifData* data = exif_data_new();
        if (!data) return 1;
        // With this option on, libexif corrects entries to suit the standard; off, the tag is seen
        // as the file has it.
        exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
        exif_data_load_data(data, m->data, m->data_length);
        int orientation = 1;
        ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
        // exif_get_short reads two bytes, so the entry's type and size are checked first. The
        // file's byte order matters: bytes 00 06 are 6 when big-endian but 1536 when
        // little-endian, and a value outside 1 to 8 counts as 1.
        if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components == 1 && entry->size >= 2) {
            const int value = exif_get_short(entry->data, exif_data_get_byte_order(data));
            if (value >= 1 && value <= 8) orientation = value;
        }
        exif_data_unref(data);
        return orientation;
    }
    return 1;
}

// CMYK as Adobe's programs store it is inverted (255 is no ink), and
// says so with its APP14 marker; without one, 0 is no ink.
void cmyk_to_rgb(const uint8_t* cmyk, uint8_t* rgb, int width, bool inverted) {
    // Both forms are brought to "share free of ink", 255 for none, and each colour is multiplied
    // by black's share. Inverted bytes C = 255, K = 128 give red (255 * 128 + 127) / 255 = 128;
    // plain bytes C = 0, K = 127 give the same.
    for (int x = 0; x < width; ++x) {
        const uint8_t* p = cmyk + 4 * x;
        const unsigned k = inverted ? p[3] : 255u - p[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink_free = inverted ? p[c] : 255u - p[c];
            rgb[3 * x + c] = static_cast<uint8_t>((ink_free * k + 127) / 255);
        }
    }
}

// Everything libjpeg may jump out of happens in here, over `info` and
// `image`, which the caller owns.
// The fewest eighths that keep the share of the image the caller needs.
unsigned eighths(const j_decompress_ptr info, int orientation, const reduction& least_share) {
    // The share is asked for the upright size, so orientations 5 to 8 swap the sides first. The
    // result is rounded up to an eighth: a least share of 0.16 passes over 1/8 and gives 2/8, so
    // 4000 x 3000 decodes as 1000 x 750. Without a function the image keeps its full size.
    if (!least_share) return 8;
    const bool across = orientation >= 5;
    const int width = static_cast<int>(across ? info->image_height : info->image_width);
    const int height = static_cast<int>(across ? info->image_width : info->image_height);
    const double least = least_share(width, height);
    for (unsigned m = 1; m < 8; ++m)
        if (m / 8.0 >= least) return m;
    return 8;
}

bool decode_jpeg(FILE* file, jpeg_decompress_struct& info, jpeg_reading& reading, rgb_image& image,
                 std::vector<uint8_t>& cmyk_row, image_facts& facts, const reduction& least_share,
                 std::string& error) {
    // Returns 0 when set, and a second time with 1 after fail() jumps. That branch may use only
    // what the caller owns, since locals changed after setjmp have no reliable value.
    if (setjmp(reading.back)) {
        error = failure_text(reading);
        return false;
    }
    jpeg_create_decompress(&info);
    info.client_data = &reading;
    info.progress = &reading.progress;
    info.mem->max_memory_to_use = most_jpeg_memory;
    jpeg_stdio_src(&info, file);
    // Must come before the header is read, or libjpeg skips the APP1 marker and exif_orientation
    // finds nothing.
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    // The saved markers go with the image's memory when decoding ends.
    facts.orientation = exif_orientation(&info);
    if (!small_enough(info.image_width, info.image_height, error)) return false;
    facts.cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (!facts.cmyk && info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr &&
        info.jpeg_color_space != JCS_RGB) {
        error = "the JPEG's colours are of " + std::to_string(info.num_components) +
                " components, neither grey, RGB nor CMYK: save it as an RGB JPEG";
        return false;
    }
    // libjpeg turns grey and YCbCr into RGB itself, and YCCK into CMYK, but not CMYK into RGB;
    // cmyk_to_rgb does that row by row.
    info.out_color_space = facts.cmyk ? JCS_CMYK : JCS_RGB;
    const bool across = facts.orientation >= 5;
    facts.full_width = static_cast<int>(across ? info.image_height : info.image_width);
    facts.full_height = static_cast<int>(across ? info.image_width : info.image_height);
    // The scale must be set before jpeg_start_decompress, which works out output_width and
    // output_height from it. They are rounded up (4001 wide at 2/8 gives 1001), so the buffer is
    // sized from them and not from the header.
    info.scale_num = eighths(&info, facts.orientation, least_share);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    image.width = width;
    image.height = static_cast<int>(info.output_height);
    image.pixels.assign(static_cast<size_t>(width) * image.height * 3, 0);
    cmyk_row.assign(facts.cmyk ? static_cast<size_t>(width) * 4 : 0, 0);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which moves output_scanline on to the next row.
        uint8_t* rgb = image.pixels.data() + static_cast<size_t>(info.output_scanline) * width * 3;
        JSAMPROW row = facts.cmyk ? cmyk_row.data() : rgb;
        jpeg_read_scanlines(&info, &row, 1);
        if (facts.cmyk) cmyk_to_rgb(cmyk_row.data(), rgb, width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    // Copied after the finish, which reads on to the end marker and may still raise warnings.
    facts.damaged = reading.damaged;
    return true;
}

bool read_jpeg(FILE* file, rgb_image& image, image_facts& facts, const reduction& least_share, std::string& error) {
    // The decompressor, the error state and the CMYK row live here, not in decode_jpeg, so they
    // are still valid after a jump and are released normally.
    jpeg_decompress_struct info{};
    jpeg_reading reading;
    // jpeg_std_error fills in the default handlers, so the kit's own are set after it.
    info.err = jpeg_std_error(&reading.errors);
    reading.errors.error_exit = on_jpeg_error;
    reading.errors.emit_message = on_jpeg_message;
    reading.errors.output_message = on_jpeg_output;
    reading.progress.progress_monitor = count_scans;
    std::vector<uint8_t> cmyk_row;
    const bool done = decode_jpeg(file, info, reading, image, cmyk_row, facts, least_share, error);
    // Runs for success, refusal and jump alike; a half-decoded image is then dropped.
    jpeg_destroy_decompress(&info);
    if (!done) image = {};
    return done;
}

}  // namespace

rgb_image oriented(rgb_image image, int orientation) {
    // An unknown orientation leaves the image as it is.
    if (orientation <= 1 || orientation > 8) return image;
    const int w = image.width, h = image.height;
    const bool across = orientation >= 5;  // width and height change places
    rgb_image out{across ? h : w, across ? w : h, std::vector<uint8_t>(image.pixels.size())};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each source pixel (x, y) is sent to its place (ox, oy) in the result. Orientation 6
            // turns a 4 x 3 image into 3 x 4: the top left pixel (0, 0) goes to (2, 0), the top
            // right, and (3, 2) goes to (0, 3), the bottom left.
            int ox = x, oy = y;
            switch (orientation) {
                case 2: ox = w - 1 - x; break;
                case 3: ox = w - 1 - x, oy = h - 1 - y; break;
                case 4: oy = h - 1 - y; break;
                case 5: ox = y, oy = x; break;
                case 6: ox = h - 1 - y, oy = x; break;
                case 7: ox = h - 1 - y, oy = w - 1 - x; break;
                case 8: ox = y, oy = w - 1 - x; break;
            }
            const uint8_t* from = &image.pixels[(static_cast<size_t>(y) * w + x) * 3];
            uint8_t* to = &out.pixels[(static_cast<size_t>(oy) * out.width + ox) * 3];
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
        }
    return out;
}

bool read_image(const std::string& path, rgb_image& image, image_facts& facts, std::string& error,
                const reduction& least_share) {
    facts = {};
    std::string reason;
    FILE* file = base::open_regular_file(path, reason);
    if (!file) {
        error = "cannot be read: " + reason;
        return false;
    }
    const base::file_closer closer{file};
    unsigned char magic[8] = {};
    const size_t n = std::fread(magic, 1, sizeof magic, file);
    // The decoders must see the file from its start, signature included.
    std::rewind(file);
    bool done = false;
    if (n == 8 && png_sig_cmp(magic, 0, 8) == 0) {
        done = read_png(file, image, facts, error);
    } else if (n >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        done = read_jpeg(file, image, facts, least_share, error);
    } else {
        error = "neither a PNG nor a JPEG image: give a true-colour PNG or JPEG";
    }
    // full_width and full_height are already those of the upright image, so turning the pixels
    // leaves them alone.
    if (done && facts.orientation != 1) image = oriented(std::move(image), facts.orientation);
    return done;
}

}  // namespace kit
