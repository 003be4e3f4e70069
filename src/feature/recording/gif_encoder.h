// The GIF's frames coded on worker threads (feature/gif codes them on the
// calling thread).
//
// Each frame is coded on its own while the run goes on, and the blocks
// are written to the sink in frame order, so the bytes are the same as
// the calling thread's coder writes.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "feature/gif/gif_coding.h"

namespace recorder {

class gif_encoder : public gif::frame_coder {
public:
    // `threads` 0: as many as the machine has, up to 8; with one, frames
    // are coded on the calling thread.
    explicit gif_encoder(gif::byte_sink& out, unsigned threads = 0);
    ~gif_encoder() override;

    // Takes the frame; writes whatever frames are finished, in order.
    bool submit(std::unique_ptr<gif::frame_job> job) override;
    // Waits for every frame and writes it.
    bool drain() override;

private:
    void work();
    bool write_finished(std::unique_lock<std::mutex>& lock, bool wait_for_all);
    void write_coded(const gif::frame_job& job);

    gif::byte_sink& out_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable work_ready_;
    std::condition_variable job_done_;
    std::deque<gif::frame_job*> waiting_;
    std::deque<std::unique_ptr<gif::frame_job>> in_order_;
    bool stopping_ = false;
    bool ok_ = true;
};

}  // namespace recorder
