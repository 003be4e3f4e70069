// The run as a YUV4MPEG2 stream, the raw video that encoders read:
// every display frame at the VGA's exact rate, 25175000/359200 Hz
// (reduced, 125875:1796), progressive, 4:2:0 with JPEG chroma siting.
// Colours are BT.601 in studio range (Y 16-235), and the header says so
// (XCOLORRANGE=LIMITED), so that no reader has to guess. The pixel aspect is 1:1 with the
// 4:3 correction and 5:6 without it, so players still show 4:3.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "feature/capture/frame_capture.h"
#include "feature/capture/output_size.h"

namespace recorder {

class y4m_stream {
public:
    explicit y4m_stream(capture::output_size size);
    // The stream to write to. The header goes out with the first frame,
    // so a run that records none (one that fails or is stopped before)
    // has sent nothing down a pipe.
    void start(FILE* stream) { stream_ = stream; }
    bool add(const capture::indexed_frame& frame);
    uint64_t frames_written() const { return frames_; }

private:
    bool write_header();
    void convert_palette(const capture::indexed_frame& frame);

    capture::scaler scale_;
    FILE* stream_ = nullptr;
    uint64_t frames_ = 0;
    std::array<uint8_t, 256> luma_{};
    std::array<int, 256> blue_difference_{};
    std::array<int, 256> red_difference_{};
    std::vector<uint8_t> picture_;   // Y, then Cb, then Cr planes
    std::vector<uint8_t> indices_;   // the frame at the output size
};

}  // namespace recorder
