/*
 * Moves pictures between memory and PNG streams by driving libpng. Writing narrows to one path:
 * write_rgb and write_indexed supply a layout and a row callback, the path form of write opens and
 * commits the file, and the stream form sets libpng up for write_rows. Reading goes from
 * read_indexed through read_rows to read_palette. In both directions keep_error stores libpng's
 * message in a string and jumps back to the setjmp, which therefore has to run before the calls
 * that do the work.
 */
#include "base/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstring>

#include "base/input_file.h"
#include "base/output_file.h"

namespace png_file {

namespace {

// libpng reports through these instead of printing: an error's text goes
// to the caller's string and unwinds to the setjmp of the call in
// progress; warnings (nothing this tree's files can raise) are dropped.
[[noreturn]] void keep_error(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // The text is copied before the jump, because the jump drops the stack frames it may live in.
    png_longjmp(png, 1);
}

void drop_warning(png_structp, png_const_charp) {}

// The stream's own failure says more than libpng's "Write Error".
void write_bytes(png_structp png, png_bytep data, size_t length) {
    FILE* stream = static_cast<FILE*>(png_get_io_ptr(png));
    // png_error does not return: it goes through keep_error, so a short write ends write_rows with
    // the system's reason.
    if (std::fwrite(data, 1, length, stream) != length) png_error(png, std::strerror(errno));
}

void flush_bytes(png_structp png) {
    // fwrite may only have filled stdio's buffer, so a full disk can first show up in the flush.
    if (std::fflush(static_cast<FILE*>(png_get_io_ptr(png))) != 0) png_error(png, std::strerror(errno));
}

// Runs before libpng is set up, so these reasons need no jump. An empty palette passes, since it
// stands for RGB; 256 colours pass, 257 do not.
bool fits(const layout& shape, std::string& error) {
    if (shape.width < 1 || shape.height < 1) error = "a picture of no pixels";
    else if (shape.palette.size() > 256) error = "more than 256 colours for a palette";
    else return true;
    return false;
}

// Everything libpng may jump out of happens in here, over objects that
// need no destructor; the caller owns the row buffer and the colours.
bool write_rows(png_structp png, png_infop info, FILE* stream, const layout& shape, const row_source& rows,
                std::vector<png_byte>& row, std::vector<png_color>& colours) {
    // Gives 0 the first time; after an error, execution comes back here with 1, when keep_error
    // has already filled the caller's string.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, stream, write_bytes, flush_bytes);
    const bool indexed = !shape.palette.empty();
    // The header is set before the palette because png_set_PLTE checks the palette against it. The
    // depth is 8 even for two colours, so an index is one whole byte.
    png_set_IHDR(png, info, static_cast<png_uint_32>(shape.width), static_cast<png_uint_32>(shape.height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    for (int y = 0; y < shape.height; ++y) {
        // One buffer serves every row, so the callback must fill it completely: a byte it skips
        // would repeat the row above.
        rows(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool write(FILE* stream, const layout& shape, const row_source& rows, std::string& error) {
    if (!fits(shape, error)) return false;
    // A row of 320 pixels takes 960 bytes as RGB and 320 as palette indices.
    std::vector<png_byte> row(static_cast<size_t>(shape.width) * (shape.palette.empty() ? 3 : 1));
    std::vector<png_color> colours;
    for (uint32_t c : shape.palette) {
        colours.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, keep_error, drop_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    const bool written = write_rows(png, info, stream, shape, rows, row, colours);
    png_destroy_write_struct(&png, &info);
    return written;
}

bool write(const std::string& path, const layout& shape, const row_source& rows, std::string& error) {
    base::output_file file;
    if (!file.open(path, error)) return false;
    std::string reason;
    if (!write(file.stream(), shape, rows, reason)) {
        error = path + ": " + reason;
        return false;
    }
    // Reached only after the rows and the end of the file were written without an error.
    return file.commit(error);
}

bool write_rgb(const std::string& path, int width, int height, const uint32_t* pixels, std::string& error) {
    return write(path, {width, height, {}},
                 [&](int y, uint8_t* row) {
                     // Both factors are widened before multiplying, so the offset of a late row in
                     // a large picture does not overflow int.
                     const uint32_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
                     for (int x = 0; x < width; ++x) {
                         row[3 * x] = static_cast<uint8_t>(source[x] >> 16);
                         row[3 * x + 1] = static_cast<uint8_t>(source[x] >> 8);
                         row[3 * x + 2] = static_cast<uint8_t>(source[x]);
                     }
                 },
                 error);
}

bool write_indexed(const std::string& path, const indexed_image& picture, std::string& error) {
    // The layout holds only a span of these colours, so the array has to live until write returns.
    uint32_t colours[256];
    for (size_t i = 0; i < 256; ++i) {
        colours[i] = static_cast<uint32_t>(picture.palette[3 * i]) << 16 |
                     static_cast<uint32_t>(picture.palette[3 * i + 1]) << 8 | picture.palette[3 * i + 2];
    }
    const size_t width = static_cast<size_t>(picture.width);
    return write(path, {picture.width, picture.height, colours},
                 [&](int y, uint8_t* row) {
                     // Nothing here measures the picture: `pixels` must hold width * height bytes
                     // and `palette` 768.
                     std::memcpy(row, picture.pixels.data() + static_cast<size_t>(y) * width, width);
                 },
                 error);
}

namespace {

void read_palette(png_structp png, png_infop info, std::vector<uint8_t>& palette) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    // Clears what an earlier picture left and gives the black padding: a palette of three colours
    // fills bytes 0 to 8, the rest stay 0.
    palette.assign(768, 0);
    for (int i = 0; i < count && i < 256; ++i) {
        palette[3 * i] = colours[i].red;
        palette[3 * i + 1] = colours[i].green;
        palette[3 * i + 2] = colours[i].blue;
    }
}

// As write_rows: libpng may jump out of here only.
bool read_rows(png_structp png, png_infop info, FILE* stream, indexed_image& picture, const size_check& accept,
               std::string& error) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, stream);
    // The caller's check, not libpng's own limit of a million, decides
    // which sizes are read, and says why in its words.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(png, info);
    // With these three settled, a row is exactly `width` bytes and comes in one pass, which the
    // reading straight into `pixels` below relies on.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8 ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        error = "not an 8-bit palette PNG without interlacing";
        return false;
    }
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    // Asked before `pixels` is allocated, so a header claiming a huge size costs no memory.
    if (!accept(width, height, error)) return false;
    picture.width = width;
    picture.height = height;
    read_palette(png, info, picture.palette);
    picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        png_read_row(png, picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), nullptr);
    }
    // Reads on to the file's end mark, so a file cut off after its last row still fails, with
    // `picture` already filled.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool usual_size(int width, int height, std::string& error) {
    // Multiplied as long long, since 100000 x 100000 would overflow int. 4000 x 4000 is just
    // taken, 4001 x 4000 is not.
    if (static_cast<long long>(width) * height <= 16'000'000) return true;
    error = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the 16 million read here";
    return false;
}

bool read_indexed(const std::string& path, indexed_image& picture, std::string& error, const size_check& accept) {
    std::string reason;
    FILE* stream = base::open_regular_file(path, reason);
    if (!stream) {
        error = path + ": " + reason;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reason, keep_error, drop_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool done = false;
    if (!info) {
        reason = "out of memory";
    } else {
        done = read_rows(png, info, stream, picture, accept, reason);
        // Covers a refusal that left no text, such as an `accept` that returns false without
        // giving a reason.
        if (!done && reason.empty()) reason = "not a readable PNG file";
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    // libpng does not close a stream given to png_init_io, so it is closed here, on success and
    // failure alike.
    std::fclose(stream);
    if (!done) error = path + ": " + reason;
    return done;
}

}  // namespace png_file
