/*
 * Queues each submitted frame twice: waiting_ hands it to whichever worker is free, while
 * in_order_ owns it and fixes the order of writing. Workers only code and mark jobs done; the
 * thread calling submit or drain does the writing. A failed write stays recorded in ok_, so a
 * later call still reports it.
 */
#include "feature/recording/gif_encoder.h"

#include "feature/signals/exit_signals.h"

#include <algorithm>

namespace recorder {

namespace {

// At most this many frames are held, coded or waiting, at once.
constexpr size_t frames_in_flight = 32;

}  // namespace

gif_encoder::gif_encoder(gif::byte_sink& out, unsigned threads) : out_(out) {
    // hardware_concurrency may report 0; like 1, that starts no workers, and submit codes each
    // frame itself.
    if (threads == 0) threads = std::min(8u, std::thread::hardware_concurrency());
    const signals::kept_from_threads kept;
    for (unsigned i = 0; threads > 1 && i < threads; ++i) workers_.emplace_back([this] { work(); });
}

// Joining before the members go keeps in_order_ alive for jobs still being coded. Frames not yet
// written are dropped, so drain must come first.
gif_encoder::~gif_encoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void gif_encoder::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        gif::frame_job* job = waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        gif::code_frame(*job);
        lock.lock();
        job->done = true;
        job_done_.notify_all();
    }
}

void gif_encoder::write_coded(const gif::frame_job& job) {
    if (!gif::write_coded(job, out_)) ok_ = false;
}

bool gif_encoder::write_finished(std::unique_lock<std::mutex>& lock, bool wait_for_all) {
    while (!in_order_.empty()) {
        // From 32 frames on, the caller waits for the oldest, which bounds memory when coding
        // falls behind.
        const bool must_wait = wait_for_all || in_order_.size() >= frames_in_flight;
        if (!in_order_.front()->done) {
            if (!must_wait) break;
            job_done_.wait(lock, [this] { return in_order_.front()->done; });
        }
        std::unique_ptr<gif::frame_job> job = std::move(in_order_.front());
        in_order_.pop_front();
        // Unlocked so that workers go on during the write; frame order relies on one thread making
        // all submit and drain calls.
        lock.unlock();
        write_coded(*job);
        lock.lock();
    }
    return ok_;
}

bool gif_encoder::submit(std::unique_ptr<gif::frame_job> job) {
    if (workers_.empty()) {
        gif::code_frame(*job);
        write_coded(*job);
        return ok_;
    }
    std::unique_lock lock(mutex_);
    in_order_.push_back(std::move(job));
    waiting_.push_back(in_order_.back().get());
    work_ready_.notify_one();
    return write_finished(lock, false);
}

bool gif_encoder::drain() {
    std::unique_lock lock(mutex_);
    return write_finished(lock, true);
}

}  // namespace recorder
