// Which way the window presents its pictures, and why.
//
// GPU: an accelerated renderer draws a streaming texture and waits for
// vsync, which paces the frames. It is right for a hardware GL driver. A
// software rasteriser (Mesa's llvmpipe, softpipe, swrast, as on a virtual
// or remote X display) pays for every pass over the window in CPU time,
// clearing and drawing all of it at each present, and loads some 80 MiB of
// driver into the process.
//
// CPU: the window's own surface in the display's pixel format, written by
// the sharp scaler, only the rows that changed, and handed to the window
// system once per emulated frame that changed; our clock paces the frames.
// On a software display this costs a small fraction of the GPU way.
//
// `auto` decides from what is known before anything is drawn (the X
// server offers no direct rendering, the display is remote, Mesa is told
// to rasterise in software) and, failing that, from the renderer a GPU
// attempt makes. Under Wayland, where a window has no surface of its own,
// the CPU way writes SDL's stand-in for one (video_output.cpp); with GL in
// software it is still the cheaper way there, so the rules are the same.
// Nothing here touches a display; the tests drive it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace window {

enum class present_way { gpu, cpu };
enum class present_request { automatic, gpu, cpu };

const char* way_name(present_way way);

struct presenting_choice {
    present_way way = present_way::gpu;
    std::string reason;   // one line, for the presentation record
};

// What is known of the display before drawing.
struct display_facts {
    std::string video_driver;          // SDL's: x11, wayland, kmsdrm...
    std::string x_display;             // $DISPLAY under x11
    std::optional<bool> direct_rendering;   // the X server offers DRI2 or DRI3 (unknown elsewhere)
    std::string libgl_always_software; // $LIBGL_ALWAYS_SOFTWARE
    std::string gallium_driver;        // $GALLIUM_DRIVER
};

// The choice when the facts settle it; nullopt when a GPU renderer must
// be tried to tell.
std::optional<presenting_choice> choose_before_drawing(present_request request, const display_facts& facts);

// What a GPU attempt made.
struct renderer_facts {
    bool made = false;             // an accelerated renderer could be created
    std::string renderer;          // SDL's name for it (opengl, opengles2, software...)
    std::string gl_renderer;       // GL_RENDERER, when it is a GL one
};

presenting_choice choose_by_renderer(const renderer_facts& facts);

// llvmpipe, softpipe, swrast and the like: GL drawn by the CPU.
bool is_software_rasteriser(std::string_view gl_renderer);
// A display reached over the network ("host:0", "localhost:10.0" of ssh -X).
bool is_remote_x_display(std::string_view display);

}  // namespace window
