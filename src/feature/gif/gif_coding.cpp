/*
 * Codes frames as GIF data in memory with giflib and passes the bytes to a sink. code_frame fills
 * a job's own buffer and sets its `ok`; write_coded then sends only a successful job. Coding
 * touches no sink, so it can be done apart from the writing, which must follow frame order.
 */
#include "feature/gif/gif_coding.h"

#include <gif_lib.h>

#include <cerrno>

namespace gif {

namespace {

// Where a frame's encoder puts its bytes. The encoder ends with the
// file's trailer when it is closed; that byte belongs to the file, once.
struct frame_bytes {
    std::vector<uint8_t>* bytes;
    bool closing = false;
};

// Claims every byte was taken even while closing, so giflib sees no write error when the trailer
// is dropped.
int write_to_memory(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* sink = static_cast<frame_bytes*>(gif->UserData);
    if (!sink->closing) sink->bytes->insert(sink->bytes->end(), bytes, bytes + count);
    return count;
}

}  // namespace

void code_frame(frame_job& job) {
    frame_bytes sink{&job.coded};
    int error = 0;
    GifFileType* gif = EGifOpen(&sink, write_to_memory, &error);
    if (!gif) return;
    EGifSetGifVersion(gif, true);
    // giflib returns null for a size that is not a power of two, and the frame then fails.
    ColorMapObject* table = GifMakeMapObject(job.table_size, nullptr);
    bool ok = table != nullptr;
    if (ok) {
        for (int i = 0; i < job.table_size; ++i)
            table->Colors[i] = {job.table[3 * i], job.table[3 * i + 1], job.table[3 * i + 2]};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, job.control) == GIF_OK &&
             EGifPutImageDesc(gif, job.left, job.top, job.width, job.height, false, table) == GIF_OK;
        // The image descriptor keeps its own copy, so the table can be freed here.
        GifFreeMapObject(table);
    }
    std::vector<GifPixelType> line(static_cast<size_t>(job.width));
    const capture::pixel_map& map = *job.map;
    for (int y = job.top; ok && y < job.top + job.height; ++y) {
        // The map turns an output row into a source row; `codes` holds only the source rectangle,
        // hence the subtraction.
        const uint8_t* codes =
            job.codes.data() + static_cast<size_t>(map.row[static_cast<size_t>(y)] - job.source_top) * job.source_width;
        for (int x = 0; x < job.width; ++x)
            line[static_cast<size_t>(x)] = codes[map.column[static_cast<size_t>(job.left + x)] - job.source_left];
        ok = EGifPutLine(gif, line.data(), job.width) == GIF_OK;
    }
    // Must be set before closing, which writes the trailer.
    sink.closing = true;
    EGifCloseFile(gif, &error);
    job.ok = ok;
}

bool file_sink::write(const uint8_t* bytes, size_t count) {
    const size_t written = std::fwrite(bytes, 1, count, stream_);
    // Keeps the first failure's errno, since later ones may only follow from it.
    if (written != count && write_errno_ == 0) write_errno_ = errno;
    return written == count;
}

bool memory_sink::write(const uint8_t* bytes, size_t count) {
    bytes_.insert(bytes_.end(), bytes, bytes + count);
    return true;
}

bool write_coded(const frame_job& job, byte_sink& out) { return job.ok && out.write(job.coded.data(), job.coded.size()); }

// A failure sticks: later jobs are still coded and written, but submit keeps returning false.
bool coder_on_this_thread::submit(std::unique_ptr<frame_job> job) {
    code_frame(*job);
    if (!write_coded(*job, out_)) ok_ = false;
    return ok_;
}

}  // namespace gif
