// The GIF's timing and its coding on worker threads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hosts/recorder/gif_recording.h"

namespace {

// A sequence with what a run has: moving pixels, palette changes over
// still pixels, repeated pictures and a change of mode.
std::vector<std::unique_ptr<recorder::indexed_frame>> sample_frames() {
    std::vector<std::unique_ptr<recorder::indexed_frame>> frames;
    for (int n = 0; n < 40; ++n) {
        auto f = std::make_unique<recorder::indexed_frame>();
        const bool text = n >= 30;
        f->width = text ? 720 : 320;
        f->height = text ? 400 : 200;
        f->colours = text ? 16 : 256;
        for (int i = 0; i < f->colours; ++i)
            f->palette[static_cast<size_t>(i)] = static_cast<pc::rgb32>(i * 0x010203 + (n / 6) * 0x040000);
        // Frames 2, 5, 8 and so on up to 38 take the step of the frame before: n = 5 gives 4, as n
        // = 4 does. The palette changes only at multiples of 6 and the mode at 30, never on such a
        // frame, so these 13 are exact repeats.
        const int step = n % 3 == 2 ? n - 1 : n;
        for (int i = 0; i < f->size(); ++i)
            f->pixels[static_cast<size_t>(i)] = static_cast<uint8_t>((i / 640 + i % 7 * step) % f->colours);
        frames.push_back(std::move(f));
    }
    return frames;
}

// The two counts are what the recorder reports; they are not read back out of the bytes.
struct gif_bytes {
    std::string bytes;
    uint64_t frames = 0;
    int64_t hundredths = 0;
};

gif_bytes encode(const std::vector<std::unique_ptr<recorder::indexed_frame>>& frames, unsigned threads,
                 int minimum_delay) {
    char* data = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    gif_bytes result;
    {
        recorder::gif_recording gif({recorder::output_size{1, true}, minimum_delay, 0, threads});
        EXPECT_TRUE(gif.start(out));
        for (const auto& f : frames) EXPECT_TRUE(gif.add(*f));
        EXPECT_TRUE(gif.finish());
        result.frames = gif.frames_written();
        result.hundredths = gif.hundredths_written();
    }
    // The buffer and size of open_memstream are settled only by a flush or a close, so the copy
    // waits for fclose. The buffer is then the caller's to free.
    std::fclose(out);
    result.bytes.assign(data, size);
    std::free(data);
    return result;
}

TEST(gif_recording, threads_change_nothing_in_the_file) {
    const auto frames = sample_frames();
    const gif_bytes one = encode(frames, 1, 1);
    const gif_bytes four = encode(frames, 4, 1);
    EXPECT_EQ(one.bytes.substr(0, 6), "GIF89a");
    EXPECT_EQ(one.bytes.back(), ';');
    EXPECT_TRUE(one.bytes == four.bytes);
}

TEST(gif_recording, delays_add_up_to_the_recording_rounded_to_a_hundredth) {
    const auto frames = sample_frames();
    // 40 frames of 359200 / 25175000 s: 57.07 hundredths.
    for (int minimum : {1, 2, 5}) {
        // One frame lasts about 1.43 hundredths. Rounding each alone to 1 would give 40 in all, so
        // the fractions have to carry over from frame to frame.
        const gif_bytes g = encode(frames, 1, minimum);
        EXPECT_EQ(g.hundredths, 57) << minimum;
    }
    // Every third frame repeats the one before it, so only lengthens it.
    EXPECT_EQ(encode(frames, 1, 1).frames, 27u);
    // 57 hundredths hold about a dozen pictures of 5 or more, so frames have to be merged.
    EXPECT_LT(encode(frames, 1, 5).frames, 14u);
}

}  // namespace
