// Which way the window presents, for the displays and drivers it may meet.
#include "programs/window/presenting_choice.h"

#include <gtest/gtest.h>

namespace {

using window::display_facts;
using window::present_request;
using window::present_way;

// Sets just the facts an X display gives and leaves the rest at their defaults. A direct of
// nullopt means it isn't known whether direct rendering works, which is not the same as false.
display_facts x11(const char* display, std::optional<bool> direct) {
    display_facts f;
    f.video_driver = "x11";
    f.x_display = display;
    f.direct_rendering = direct;
    return f;
}

TEST(presenting_choice, is_settled_before_drawing_by_what_the_display_tells) {
    struct row {
        const char* what;
        present_request request;
        display_facts facts;
        std::optional<present_way> way;   // nullopt: a GPU renderer must be tried
    };
    // The three variants start from a local display with direct rendering, which on its own leaves
    // the choice open. Whatever differs in their result therefore comes from the one variable each
    // sets.
    display_facts forced = x11(":0", true);
    forced.libgl_always_software = "1";
    display_facts not_forced = x11(":0", true);
    // The value counts, not just the variable being set: "0" must leave the choice open as if it
    // were absent.
    not_forced.libgl_always_software = "0";
    display_facts gallium = x11(":0", true);
    gallium.gallium_driver = "llvmpipe";
    display_facts wayland;
    wayland.video_driver = "wayland";
    // An explicit request beats the facts in both directions, as the last two rows show. Under
    // automatic, a remote display settles on the CPU even when direct rendering is reported as
    // true or is unknown, while a local display with DRI unknown stays open, since only a definite
    // false rules the GPU out.
    const row rows[] = {
        {"a virtual X server (no DRI)", present_request::automatic, x11(":99", false), present_way::cpu},
        {"ssh -X", present_request::automatic, x11("localhost:10.0", true), present_way::cpu},
        {"a remote host", present_request::automatic, x11("far.example:0", std::nullopt), present_way::cpu},
        {"a local X server with DRI", present_request::automatic, x11(":0", true), std::nullopt},
        {"a local socket path", present_request::automatic, x11("unix:0", true), std::nullopt},
        {"X, DRI unknown", present_request::automatic, x11(":0", std::nullopt), std::nullopt},
        {"Wayland", present_request::automatic, wayland, std::nullopt},
        {"Mesa told to draw in software", present_request::automatic, forced, present_way::cpu},
        {"LIBGL_ALWAYS_SOFTWARE=0", present_request::automatic, not_forced, std::nullopt},
        {"GALLIUM_DRIVER=llvmpipe", present_request::automatic, gallium, present_way::cpu},
        {"--present=gpu on a virtual X server", present_request::gpu, x11(":99", false), present_way::gpu},
        {"--present=cpu on a hardware display", present_request::cpu, x11(":0", true), present_way::cpu},
    };
    for (const row& r : rows) {
        const auto choice = window::choose_before_drawing(r.request, r.facts);
        // Stops before the comparison below could dereference an empty way: past this line both
        // optionals are set or neither is.
        ASSERT_EQ(choice.has_value(), r.way.has_value()) << r.what;
        // An open choice has no way or reason to check; it is settled later from the renderer, as
        // choose_by_renderer does.
        if (!choice) continue;
        EXPECT_EQ(choice->way, *r.way) << r.what;
        EXPECT_FALSE(choice->reason.empty()) << r.what;
        // The reason must fit on one line, like the command line's errors.
        EXPECT_EQ(choice->reason.find('\n'), std::string::npos) << r.what;
    }
}

TEST(presenting_choice, by_the_renderer_takes_the_gpu_only_for_hardware) {
    struct row {
        window::renderer_facts renderer;
        present_way way;
        const char* reason_names;   // what the reason must mention
    };
    // Software drawing is told by names such as llvmpipe or swrast anywhere in the renderer's
    // text, so an accelerated "opengl" renderer can still end on the CPU. "LLVM" alone must not
    // count: the Radeon row carries "LLVM 15.0.6" just as the llvmpipe row does, yet it is
    // hardware and takes the GPU.
    const row rows[] = {
        {{true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}, present_way::cpu, "llvmpipe"},
        {{true, "opengl", "softpipe"}, present_way::cpu, "softpipe"},
        {{true, "opengles2", "Software Rasterizer"}, present_way::cpu, "Software Rasterizer"},
        {{true, "opengl", "Mesa DRI swrast"}, present_way::cpu, "swrast"},
        {{true, "software", ""}, present_way::cpu, "software"},
        {{false, "", ""}, present_way::cpu, "no accelerated renderer"},
        {{true, "opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"}, present_way::gpu, "Radeon"},
        {{true, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, present_way::gpu, "Intel"},
        {{true, "vulkan", ""}, present_way::gpu, "vulkan"},
    };
    for (const row& r : rows) {
        // Unlike the choice before drawing, this one gives an answer every time, so there is no
        // optional to test.
        const auto choice = window::choose_by_renderer(r.renderer);
        EXPECT_EQ(choice.way, r.way) << r.renderer.gl_renderer;
        EXPECT_NE(choice.reason.find(r.reason_names), std::string::npos) << choice.reason;
    }
}

TEST(presenting_choice, tells_remote_x_displays_from_local_ones) {
    // A display is local when nothing stands before the colon, when that part is "unix", or when
    // it is a socket path starting with a slash.
    for (const char* local : {":0", ":0.1", "unix:0", "/tmp/launch-abc/org.xquartz:0", ""})
        EXPECT_FALSE(window::is_remote_x_display(local)) << local;
    // A host name or address makes a display remote, even a loopback one: ssh's X forwarding hands
    // out names like localhost:10.0 while the real screen is at the other end of the connection.
    for (const char* remote : {"localhost:10.0", "far.example:0", "10.0.0.2:1", "[::1]:0"})
        EXPECT_TRUE(window::is_remote_x_display(remote)) << remote;
}

}  // namespace
