/*
 * Recognises an image by its first bytes, not its file name, and decodes it into tightly packed
 * 8-bit RGB rows. read_image closes the file after looking at those bytes, and the chosen decoder
 * opens the path afresh. Both decoders check the pixel count before they size the buffer, and both
 * report failure through the return value and error text. After a failure the image may already
 * hold a size and partial pixels, so callers must not use it.
 */
#include "image_file.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace kit {

namespace {

// Larger images would take more memory than importing is worth; a
// picture of the advert is 64000 pixels.
constexpr long long most_pixels = 100'000'000;

bool read_png(const std::string& path, rgb_image& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = std::string("not a readable PNG: ") + png.message;
        return false;
    }
    // Widened first, since the 32-bit product could wrap: 65536 x 65536 would come out as 0 and
    // pass.
    if (static_cast<long long>(png.width) * png.height > most_pixels) {
        png_image_free(&png);
        error = "the image has more than 100 million pixels";
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // Transparent parts are laid over black, as on the screen.
    const png_color black = {0, 0, 0};
    if (!png_image_finish_read(&png, &black, image.pixels.data(), 0, nullptr)) {
        error = std::string("the PNG could not be decoded: ") + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

// The manager must stay the first member: on_jpeg_error casts libjpeg's pointer to it back to the
// whole struct.
struct jpeg_failure {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void on_jpeg_error(j_common_ptr info) {
    jpeg_failure* failure = reinterpret_cast<jpeg_failure*>(info->err);
    info->err->format_message(info, failure->message);
    // libjpeg requires that error_exit never returns; its default handler would end the program.
    std::longjmp(failure->back, 1);
}

bool decode_jpeg(FILE* file, rgb_image& image, std::string& error) {
    jpeg_decompress_struct info;
    jpeg_failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = on_jpeg_error;
    // Errors raised by the libjpeg calls below land here. The jump runs no destructors, so keep
    // locals that own something out of the code after this point.
    if (setjmp(failure.back)) {
        jpeg_destroy_decompress(&info);
        error = std::string("the JPEG could not be decoded: ") + failure.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The output size and component count are set only once decompression has started. Grey files
    // pass, as libjpeg expands them to three components.
    if (static_cast<long long>(info.output_width) * info.output_height > most_pixels ||
        info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        error = "the JPEG is too large, or not in colour or grey";
        return false;
    }
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    while (info.output_scanline < info.output_height) {
        // output_scanline advances with each row read; at width 320, row 2 starts at byte 1920.
        JSAMPROW row = image.pixels.data() + static_cast<size_t>(info.output_scanline) * image.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool read_jpeg(const std::string& path, rgb_image& image, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot be opened";
        return false;
    }
    const bool done = decode_jpeg(file, image, error);
    std::fclose(file);
    return done;
}

}  // namespace

bool read_image(const std::string& path, rgb_image& image, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot be opened";
        return false;
    }
    unsigned char magic[8] = {};
    const size_t n = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    // The count guards against short files, whose missing bytes stay zero.
    if (n == 8 && png_sig_cmp(magic, 0, 8) == 0) return read_png(path, image, error);
    if (n >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) return read_jpeg(path, image, error);
    error = "neither a PNG nor a JPEG image";
    return false;
}

}  // namespace kit
