// The LZW coding of GIF frames, on worker threads.
//
// Coding a frame's image data is most of the cost of a GIF and depends on
// nothing but that frame, so each frame is coded on its own (a giflib
// encoder that writes just the frame's blocks into memory) while the run
// goes on, and the blocks are written to the file in frame order. The
// bytes are the same as one encoder writing every frame in turn.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "hosts/recorder/output_size.h"

namespace recorder {

// One frame, ready to code: its place, colour table, control extension
// and the colour codes of the source pixels it covers.
struct gif_frame_job {
    int left = 0, top = 0, width = 0, height = 0;   // in output pixels
    int source_left = 0, source_top = 0, source_width = 0;
    const pixel_map* map = nullptr;
    int table_size = 2;
    std::vector<uint8_t> table;   // table_size * 3 bytes
    uint8_t control[4] = {};
    std::vector<uint8_t> codes;   // per source pixel, source_width per row

    std::vector<uint8_t> coded;   // the frame's blocks, when done
    bool done = false;
    bool ok = false;
};

class gif_encoder {
public:
    // `threads` 0: as many as the machine has, up to 8.
    explicit gif_encoder(FILE* stream, unsigned threads = 0);
    ~gif_encoder();

    // Takes the frame; writes whatever frames are finished, in order.
    bool submit(std::unique_ptr<gif_frame_job> job);
    // Waits for every frame and writes it.
    bool drain();
    // The errno of the write that failed, or 0.
    int write_errno() const { return write_errno_; }

private:
    void work();
    bool write_finished(std::unique_lock<std::mutex>& lock, bool wait_for_all);
    void write_coded(const gif_frame_job& job);

    FILE* stream_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable work_ready_;
    std::condition_variable job_done_;
    std::deque<gif_frame_job*> waiting_;
    std::deque<std::unique_ptr<gif_frame_job>> in_order_;
    bool stopping_ = false;
    bool ok_ = true;
    int write_errno_ = 0;
};

// Codes one frame into job.coded (used by the workers, and directly when
// there are none).
void code_frame(gif_frame_job& job);

}  // namespace recorder
