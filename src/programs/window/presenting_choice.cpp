/*
 * Picks the CPU or GPU way of presenting, and words the reason, from facts the caller has
 * gathered. The first stage answers from the request and the display facts, or returns nullopt.
 * The caller then tries to make a renderer and passes the outcome to the second stage, which
 * always answers. Both stages share one case-blind test for software GL.
 */
#include "programs/window/presenting_choice.h"

#include <algorithm>
#include <cctype>

namespace window {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Unset variables arrive as "" and count as off, like "0" and "false" in any case; every other
// value is on.
bool truthy(std::string_view v) { return !v.empty() && v != "0" && lower(v) != "false"; }

}  // namespace

const char* way_name(present_way way) { return way == present_way::cpu ? "cpu" : "gpu"; }

bool is_software_rasteriser(std::string_view gl_renderer) {
    const std::string r = lower(gl_renderer);
    // Matched anywhere in the string, since GL_RENDERER can carry more text around the name. An
    // empty string matches none, so an unset GALLIUM_DRIVER settles nothing.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

bool is_remote_x_display(std::string_view display) {
    // [host]:display[.screen]; no host, "unix" or a socket path is local.
    const size_t colon = display.rfind(':');
    // "localhost:10.0" splits at 9 and leaves "localhost", which is remote; ":0" splits at 0 and
    // is local. Returning here also keeps host non-empty for front() below.
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view host = display.substr(0, colon);
    return host != "unix" && host.front() != '/';
}

std::optional<presenting_choice> choose_before_drawing(present_request request, const display_facts& facts) {
    if (request == present_request::cpu) return presenting_choice{present_way::cpu, "asked for (--present=cpu)"};
    if (request == present_request::gpu) return presenting_choice{present_way::gpu, "asked for (--present=gpu)"};
    if (truthy(facts.libgl_always_software))
        return presenting_choice{present_way::cpu, "GL is drawn in software (LIBGL_ALWAYS_SOFTWARE)"};
    if (is_software_rasteriser(facts.gallium_driver))
        return presenting_choice{present_way::cpu, "GL is drawn in software (GALLIUM_DRIVER=" + facts.gallium_driver + ")"};
    if (facts.video_driver == "x11") {
        if (is_remote_x_display(facts.x_display))
            return presenting_choice{present_way::cpu, "the X display " + facts.x_display + " is remote"};
        // An unknown answer (nullopt) does not equal false, so it falls through to the renderer
        // attempt.
        if (facts.direct_rendering == false)
            return presenting_choice{present_way::cpu,
                                     "the X server offers no direct rendering: GL would be drawn in software"};
    }
    return std::nullopt;
}

presenting_choice choose_by_renderer(const renderer_facts& facts) {
    if (!facts.made) return {present_way::cpu, "no accelerated renderer can be made"};
    if (is_software_rasteriser(facts.gl_renderer))
        return {present_way::cpu, "the GL driver is a software rasteriser (" + facts.gl_renderer + ")"};
    if (facts.renderer == "software") return {present_way::cpu, "the only renderer is SDL's software one"};
    std::string why = "a hardware renderer (" + facts.renderer;
    if (!facts.gl_renderer.empty()) why += ", " + facts.gl_renderer;
    return {present_way::gpu, why + ")"};
}

}  // namespace window
