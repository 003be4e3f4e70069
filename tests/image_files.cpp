/*
 * Builds image bytes in memory: whole JPEGs encoded by libjpeg, JPEGs altered after encoding, and
 * a PNG put together chunk by chunk. The string from jpeg_bytes can go on to with_size or
 * with_first_scan_repeated, which find their place by searching for a marker and throw when there
 * is none. Nothing is kept between calls, and only write_bytes touches the disk.
 */
#include "image_files.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace kit_test {

namespace {

// An EXIF block of one entry, the orientation, big-endian.
std::string exif_orientation(int orientation) {
    const char block[] = {'E', 'x', 'i', 'f', 0, 0,                      // APP1's name
                          'M', 'M', 0, 42, 0, 0, 0, 8,                    // TIFF header, IFD0 at 8
                          0, 1,                                           // one entry
                          0x01, 0x12, 0, 3, 0, 0, 0, 1,                   // orientation, SHORT, one
                          0, static_cast<char>(orientation), 0, 0,        // its value
                          0, 0, 0, 0};                                    // no next IFD
    // The size is passed because the block holds zero bytes; from the pointer alone the string
    // would stop after "Exif".
    return std::string(block, sizeof block);
}

// Gives the index of the marker's 0xFF. The default start of 2 steps over the start-of-image
// marker.
size_t marker(const std::string& jpeg, unsigned char code, size_t from = 2) {
    for (size_t i = from; i + 1 < jpeg.size(); ++i)
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == code) return i;
    throw std::runtime_error("no such marker in the JPEG");
}

}  // namespace

std::string jpeg_bytes(int width, int height, const std::vector<uint8_t>& pixels, const jpeg_options& options) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors;
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    const bool cmyk = options.stored == JCS_CMYK || options.stored == JCS_YCCK;
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = cmyk ? 4 : 3;
    c.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, options.stored);
    // jpeg_set_colorspace sets this flag and the sampling factors itself, so both are changed
    // after it. Factors of 1 x 1 keep every component at full resolution.
    c.write_Adobe_marker = options.adobe_marker;
    for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    jpeg_set_quality(&c, options.quality, TRUE);
    if (options.progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // libjpeg takes extra markers only between jpeg_start_compress and the first scanline.
    if (options.orientation >= 1) {
        const std::string exif = exif_orientation(options.orientation);
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                          static_cast<unsigned>(exif.size()));
    }
    const size_t stride = static_cast<size_t>(width) * c.input_components;
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) + c.next_scanline * stride;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The memory buffer is complete only after jpeg_finish_compress, and jpeg_destroy_compress
    // leaves it for the caller to free.
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

std::string with_size(std::string jpeg, int width, int height) {
    size_t at;
    try {
        at = marker(jpeg, 0xC2);
    } catch (const std::runtime_error&) {
        at = marker(jpeg, 0xC0);
    }
    // Two marker bytes, a two-byte length and one byte of precision come first, so the height is
    // at 5 and 6 and the width at 7 and 8, high byte first: a height of 600 becomes 02 58.
    jpeg[at + 5] = static_cast<char>(height >> 8), jpeg[at + 6] = static_cast<char>(height);
    jpeg[at + 7] = static_cast<char>(width >> 8), jpeg[at + 8] = static_cast<char>(width);
    return jpeg;
}

std::string with_first_scan_repeated(std::string jpeg, int times) {
    const size_t start = marker(jpeg, 0xDA);
    size_t end = start + 2;
    for (;; ++end) {
        if (end + 1 >= jpeg.size()) throw std::runtime_error("a scan without an end");
        const auto next = static_cast<unsigned char>(jpeg[end + 1]);
        // Inside scan data FF 00 stands for a plain FF, and FF D0 to FF D7 are restart markers, so
        // neither ends the scan.
        if (static_cast<unsigned char>(jpeg[end]) == 0xFF && next != 0 && (next < 0xD0 || next > 0xD7)) break;
    }
    const std::string scan = jpeg.substr(start, end - start);
    std::string copies;
    for (int i = 0; i < times; ++i) copies += scan;
    return jpeg.insert(end, copies);
}

std::string png_claiming(uint32_t width, uint32_t height, int colour_type) {
    std::string png = "\x89PNG\r\n\x1A\n";
    const auto chunk = [&](const char* type, const std::string& data) {
        const uint32_t n = static_cast<uint32_t>(data.size());
        png += {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
        const std::string body = std::string(type, 4) + data;
        png += body;
        // The length above counts the data alone, while the CRC covers the type and the data.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        png += {static_cast<char>(crc >> 24), static_cast<char>(crc >> 16), static_cast<char>(crc >> 8),
                static_cast<char>(crc)};
    };
    const auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    chunk("IHDR", be32(width) + be32(height) + std::string{8, static_cast<char>(colour_type), 0, 0, 0});
    // Colour type 3 needs a palette ahead of its image data; this one has a single black entry.
    if (colour_type == 3) chunk("PLTE", std::string(3, '\0'));
    // A little zlib data: an empty stored block is enough to start on.
    chunk("IDAT", std::string("\x78\x01\x01\x00\x00\xFF\xFF", 7));
    chunk("IEND", "");
    return png;
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // A stream that failed to open stays failed through the write, so this one check covers both.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace kit_test
