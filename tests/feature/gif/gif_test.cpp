// The GIF's timing, and its coding on worker threads or on the calling
// thread into memory (the kit's page), which change nothing in its bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "feature/gif/gif_recording.h"
#include "feature/recording/gif_encoder.h"

namespace {

// A sequence with what a run has: moving pixels, palette changes over
// still pixels, repeated pictures and a change of mode.
std::vector<std::unique_ptr<capture::indexed_frame>> sample_frames() {
    std::vector<std::unique_ptr<capture::indexed_frame>> frames;
    for (int n = 0; n < 40; ++n) {
        auto f = std::make_unique<capture::indexed_frame>();
        const bool text = n >= 30;
        f->width = text ? 720 : 320;
        f->height = text ? 400 : 200;
        f->colours = text ? 16 : 256;
        for (int i = 0; i < f->colours; ++i)
            f->palette[static_cast<size_t>(i)] = static_cast<pc::rgb32>(i * 0x010203 + (n / 6) * 0x040000);
        const int step = n % 3 == 2 ? n - 1 : n;
        for (int i = 0; i < f->size(); ++i)
            f->pixels[static_cast<size_t>(i)] = static_cast<uint8_t>((i / 640 + i % 7 * step) % f->colours);
        frames.push_back(std::move(f));
    }
    return frames;
}

struct gif_bytes {
    std::string bytes;
    uint64_t frames = 0;
    int64_t hundredths = 0;
};

void record(const std::vector<std::unique_ptr<capture::indexed_frame>>& frames, int minimum_delay, gif::byte_sink& out,
            std::unique_ptr<gif::frame_coder> coder, gif_bytes& result) {
    gif::recording gif({capture::output_size{1, true}, minimum_delay, 0});
    EXPECT_TRUE(gif.start(out, std::move(coder)));
    for (const auto& f : frames) EXPECT_TRUE(gif.add(*f));
    EXPECT_TRUE(gif.finish());
    result.frames = gif.frames_written();
    result.hundredths = gif.hundredths_written();
}

// Coded by the recorder's encoder on `threads` into a stream, or with
// threads 0 on the calling thread into memory.
gif_bytes encode(const std::vector<std::unique_ptr<capture::indexed_frame>>& frames, unsigned threads,
                 int minimum_delay) {
    gif_bytes result;
    if (threads == 0) {
        gif::memory_sink memory;
        record(frames, minimum_delay, memory, nullptr, result);
        result.bytes.assign(memory.bytes().begin(), memory.bytes().end());
        return result;
    }
    char* data = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    {
        gif::file_sink stream(out);
        record(frames, minimum_delay, stream, std::make_unique<recorder::gif_encoder>(stream, threads), result);
    }
    std::fclose(out);
    result.bytes.assign(data, size);
    std::free(data);
    return result;
}

TEST(gif_recording, threads_change_nothing_in_the_file) {
    const auto frames = sample_frames();
    const gif_bytes here = encode(frames, 0, 1);
    EXPECT_EQ(here.bytes.substr(0, 6), "GIF89a");
    EXPECT_EQ(here.bytes.back(), ';');
    for (unsigned threads : {1u, 4u}) EXPECT_TRUE(encode(frames, threads, 1).bytes == here.bytes) << threads;
    EXPECT_EQ(encode(frames, 4, 1).frames, here.frames);
}

TEST(gif_recording, delays_add_up_to_the_recording_rounded_to_a_hundredth) {
    const auto frames = sample_frames();
    // 40 frames of 359200 / 25175000 s: 57.07 hundredths.
    for (int minimum : {1, 2, 5}) {
        const gif_bytes g = encode(frames, 1, minimum);
        EXPECT_EQ(g.hundredths, 57) << minimum;
    }
    // Every third frame repeats the one before it, so only lengthens it.
    EXPECT_EQ(encode(frames, 1, 1).frames, 27u);
    EXPECT_LT(encode(frames, 1, 5).frames, 14u);
}

}  // namespace
