// The LZW coding of GIF frames, and where a GIF's bytes go.
//
// Coding a frame's image data is most of the cost of a GIF and depends on
// nothing but that frame, so each frame is coded on its own (a giflib
// encoder that writes just the frame's blocks into memory) and the blocks
// go to the GIF in frame order: the bytes are the same as one encoder
// writing every frame in turn. A frame_coder decides where the coding
// happens: the one here codes each frame as it comes, on the calling
// thread (the recorder's gif_encoder codes on worker threads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "feature/capture/output_size.h"

namespace gif {

// One frame, ready to code: its place, colour table, control extension
// and the colour codes of the source pixels it covers.
struct frame_job {
    int left = 0, top = 0, width = 0, height = 0;   // in output pixels
    int source_left = 0, source_top = 0, source_width = 0;
    const capture::pixel_map* map = nullptr;
    int table_size = 2;
    std::vector<uint8_t> table;   // table_size * 3 bytes
    uint8_t control[4] = {};
    std::vector<uint8_t> codes;   // per source pixel, source_width per row

    std::vector<uint8_t> coded;   // the frame's blocks, when done
    bool done = false;
    bool ok = false;
};

// Codes one frame into job.coded; job.ok says whether giflib took it.
void code_frame(frame_job& job);

// Where a GIF's bytes go.
class byte_sink {
public:
    virtual ~byte_sink() = default;
    // False when not all of them could be written.
    virtual bool write(const uint8_t* bytes, size_t count) = 0;
    // The errno of the first write that failed, or 0.
    int write_errno() const { return write_errno_; }

protected:
    int write_errno_ = 0;
};

// An open stream's, which stays the caller's to close.
class file_sink : public byte_sink {
public:
    explicit file_sink(FILE* stream) : stream_(stream) {}
    bool write(const uint8_t* bytes, size_t count) override;

private:
    FILE* stream_;
};

// Memory's, for a host that has no file to write (the kit's page).
class memory_sink : public byte_sink {
public:
    bool write(const uint8_t* bytes, size_t count) override;
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Codes frames and writes their blocks to a sink, in the order submitted.
class frame_coder {
public:
    virtual ~frame_coder() = default;
    // Takes the frame; false once coding or a write has failed.
    virtual bool submit(std::unique_ptr<frame_job> job) = 0;
    // Every frame submitted is written.
    virtual bool drain() = 0;
};

// Codes each frame as it is submitted, on the calling thread.
class coder_on_this_thread : public frame_coder {
public:
    explicit coder_on_this_thread(byte_sink& out) : out_(out) {}
    bool submit(std::unique_ptr<frame_job> job) override;
    bool drain() override { return ok_; }

private:
    byte_sink& out_;
    bool ok_ = true;
};

// Writes a coded frame to `out`; false when it was not coded or not written.
bool write_coded(const frame_job& job, byte_sink& out);

}  // namespace gif
