/*
 * Codes GIF frames on worker threads and writes them to the stream in the order they were
 * submitted. Each job sits in in_order_, which owns it, and in waiting_, from which a worker takes
 * it; done marks it ready for write_finished, which writes from the front. mutex_ guards both
 * queues and done, while coding and writing run outside it. submit and drain must come from one
 * thread, since a second caller could write out of turn.
 */
#include "hosts/recorder/gif_encoder.h"

#include "hosts/signals/exit_signals.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>

namespace recorder {

namespace {

// Where a frame's encoder puts its bytes. The encoder ends with the
// file's trailer when it is closed; that byte belongs to the file, once.
struct memory_sink {
    std::vector<uint8_t>* bytes;
    bool closing = false;
};

int write_to_memory(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* sink = static_cast<memory_sink*>(gif->UserData);
    // Returning count even when nothing is stored tells giflib that the write succeeded.
    if (!sink->closing) sink->bytes->insert(sink->bytes->end(), bytes, bytes + count);
    return count;
}

// At most this many frames are held, coded or waiting, at once.
constexpr size_t frames_in_flight = 32;

}  // namespace

void code_frame(gif_frame_job& job) {
    memory_sink sink{&job.coded};
    int error = 0;
    GifFileType* gif = EGifOpen(&sink, write_to_memory, &error);
    if (!gif) return;
    EGifSetGifVersion(gif, true);
    // giflib makes a colour map only for a power of two; another size gives null and the job
    // fails.
    ColorMapObject* table = GifMakeMapObject(job.table_size, nullptr);
    bool ok = table != nullptr;
    if (ok) {
        for (int i = 0; i < job.table_size; ++i)
            table->Colors[i] = {job.table[3 * i], job.table[3 * i + 1], job.table[3 * i + 2]};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, job.control) == GIF_OK &&
             EGifPutImageDesc(gif, job.left, job.top, job.width, job.height, false, table) == GIF_OK;
        GifFreeMapObject(table);
    }
    std::vector<GifPixelType> line(static_cast<size_t>(job.width));
    const pixel_map& map = *job.map;
    // The map gives source positions in the whole picture, while codes holds only the covered
    // part: with doubled pixels, source_top 10 and y 23, map.row gives 11, so row 1 of codes is
    // read.
    for (int y = job.top; ok && y < job.top + job.height; ++y) {
        const uint8_t* codes =
            job.codes.data() + static_cast<size_t>(map.row[static_cast<size_t>(y)] - job.source_top) * job.source_width;
        for (int x = 0; x < job.width; ++x)
            line[static_cast<size_t>(x)] = codes[map.column[static_cast<size_t>(job.left + x)] - job.source_left];
        ok = EGifPutLine(gif, line.data(), job.width) == GIF_OK;
    }
    sink.closing = true;
    EGifCloseFile(gif, &error);
    job.ok = ok;
}

gif_encoder::gif_encoder(FILE* stream, unsigned threads) : stream_(stream) {
    if (threads == 0) threads = std::min(8u, std::thread::hardware_concurrency());
    const signals::kept_from_threads kept;
    // With one thread, or none known (hardware_concurrency may give 0), no worker starts and
    // submit codes each frame itself. Workers inherit the signal mask that kept has set.
    for (unsigned i = 0; threads > 1 && i < threads; ++i) workers_.emplace_back([this] { work(); });
}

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
        // Stopping alone does not end a worker: frames still waiting are coded first.
        if (waiting_.empty()) return;
        gif_frame_job* job = waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        code_frame(*job);
        lock.lock();
        job->done = true;
        job_done_.notify_all();
    }
}

void gif_encoder::write_coded(const gif_frame_job& job) {
    if (!job.ok) {
        ok_ = false;
    } else if (std::fwrite(job.coded.data(), 1, job.coded.size(), stream_) != job.coded.size()) {
        if (ok_) write_errno_ = errno;
        ok_ = false;
    }
}

bool gif_encoder::write_finished(std::unique_lock<std::mutex>& lock, bool wait_for_all) {
    while (!in_order_.empty()) {
        // submit holds the run back once 32 frames are queued: it waits for the oldest and writes
        // it, and can then leave with 31.
        const bool must_wait = wait_for_all || in_order_.size() >= frames_in_flight;
        if (!in_order_.front()->done) {
            if (!must_wait) break;
            job_done_.wait(lock, [this] { return in_order_.front()->done; });
        }
        std::unique_ptr<gif_frame_job> job = std::move(in_order_.front());
        in_order_.pop_front();
        lock.unlock();
        write_coded(*job);
        lock.lock();
    }
    return ok_;
}

bool gif_encoder::submit(std::unique_ptr<gif_frame_job> job) {
    if (workers_.empty()) {
        code_frame(*job);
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
