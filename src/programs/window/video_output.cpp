#include "programs/window/video_output.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "feature/names/program_names.h"
#include "programs/window/cpu_presenter.h"
#include "programs/window/first_window_size.h"
#include "programs/window/gpu_presenter.h"
#include "programs/window/window_manager.h"

namespace window {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Whether the X server behind the window offers direct rendering (DRI2 or
// DRI3): without it Mesa can only draw GL in software. Asked of the X
// library SDL has already loaded; unknown when it cannot be reached.
std::optional<bool> x_direct_rendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return std::nullopt;
    using query_extension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = reinterpret_cast<query_extension>(dlsym(x11, "XQueryExtension"));
    std::optional<bool> direct;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        direct = query(info.info.x11.display, "DRI3", &opcode, &event, &error) != 0 ||
                 query(info.info.x11.display, "DRI2", &opcode, &event, &error) != 0;
    }
    dlclose(x11);
    return direct;
}

display_facts facts_of(SDL_Window* window) {
    display_facts f;
    const char* driver = SDL_GetCurrentVideoDriver();
    f.video_driver = driver ? driver : "";
    f.x_display = env("DISPLAY");
    f.libgl_always_software = env("LIBGL_ALWAYS_SOFTWARE");
    f.gallium_driver = env("GALLIUM_DRIVER");
    if (f.video_driver == "x11") f.direct_rendering = x_direct_rendering(window);
    return f;
}

renderer_facts facts_of(SDL_Renderer* renderer) {
    renderer_facts f;
    f.made = renderer != nullptr;
    if (!renderer) return f;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) f.renderer = info.name;
    if (f.renderer.starts_with("opengl")) {
        using get_string = const unsigned char* (*)(unsigned);
        constexpr unsigned gl_renderer = 0x1F01;
        const auto gl = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = gl ? gl(gl_renderer) : nullptr;
        if (name) f.gl_renderer = reinterpret_cast<const char*>(name);
    }
    return f;
}

}  // namespace

video_output::~video_output() { close(); }

bool video_output::open(const char* title, const command_line& options, std::string& error) {
    SDL_Rect bounds{};
    std::optional<size> usable;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) usable = size{bounds.w, bounds.h};
    const first_window opening = first_window_size(options.scale, usable);
    if (!opening.clamped.empty()) std::fprintf(stderr, "%s: %s\n", program_names::named("vorlanmere").c_str(), opening.clamped.c_str());
    const size first = opening.window;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first.w, first.h, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    if (!make_presenter(options.present, error)) {
        close();
        return false;
    }
    // After the presenter, whose GL renderer may make the window anew.
    unmanaged_ = lacks_window_manager(window_);
    if (unmanaged_ && options.fullscreen) {
        // SDL's request went unheard: undone, the window given the size
        // it would have had (to go back to), and the screen covered.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, first.w, first.h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        cover_screen(true);
        if (presenter_) presenter_->redraw_all();
    }
    return true;
}

void video_output::cover_screen(bool on) {
    if (on == covering_) return;
    if (on) {
        SDL_Rect display{};
        const int index = SDL_GetWindowDisplayIndex(window_);
        if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0 || display.w <= 0 || display.h <= 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    covering_ = on;
}

bool video_output::make_gpu_presenter() {
    if (!tried_) tried_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!tried_) tried_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!tried_) return false;
    presenter_ = std::make_unique<gpu_presenter>(tried_);
    tried_ = nullptr;
    return true;
}

bool video_output::make_presenter(present_request request, std::string& error) {
    if (auto settled = choose_before_drawing(request, facts_of(window_))) {
        choice_ = *settled;
    } else {
        tried_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        choice_ = choose_by_renderer(facts_of(tried_));
    }
    if (choice_.way == present_way::gpu) {
        if (make_gpu_presenter()) return true;
        error = SDL_GetError();
        return false;
    }
    if (tried_) SDL_DestroyRenderer(tried_);
    tried_ = nullptr;
    // Read when the window's surface is first made, once for the whole
    // run. "0": the window system's own surface, never SDL's stand-in (a
    // texture that a renderer draws whole at every update). A window system
    // without surfaces of its own (SDL's Wayland driver) has only the
    // stand-in. Where GL is drawn in software there it is still the
    // cheaper way: under weston it costs no more CPU a frame than the GPU
    // way, which its presents, held to the compositor's frame callbacks,
    // keep to some 38 frames a second (bench/window/measure_window.py
    // --wayland).
    const bool stand_in = facts_of(window_).video_driver == "wayland";
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, stand_in ? "1" : "0", SDL_HINT_OVERRIDE);
    if (SDL_GetWindowSurface(window_)) {
        if (stand_in) choice_.reason += "; the window system has no window surfaces: SDL's, drawn by a renderer";
        presenter_ = std::make_unique<cpu_presenter>(window_);
        return true;
    }
    // No surface: the renderer is the only way there.
    const std::string why = SDL_GetError();
    choice_ = {present_way::gpu, "the window system has no window surfaces" + (why.empty() ? "" : " (" + why + ")")};
    if (make_gpu_presenter()) return true;
    error = SDL_GetError();
    return false;
}

void video_output::close() {
    presenter_.reset();
    if (tried_) SDL_DestroyRenderer(tried_);
    tried_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

bool video_output::present() {
    if (!presenter_ || shown_.width() == 0) return false;
    const picture p{shown_.pixels(), shown_.width(), shown_.height(), changed_.bands()};
    const bool sent = presenter_->present(p);
    changed_.clear();
    return sent;
}

void video_output::window_event(const SDL_WindowEvent& e) {
    if (!presenter_) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        presenter_->redraw_all();
        break;
    default:
        break;
    }
}

void video_output::textures_lost() {
    if (presenter_) presenter_->device_lost();
}

bool video_output::visible() const {
    if (!window_) return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void video_output::toggle_fullscreen() {
    if (!window_) return;
    if (unmanaged_) {
        cover_screen(!covering_);
    } else {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (presenter_) presenter_->redraw_all();
}

int video_output::display_refresh_rate() const {
    SDL_DisplayMode mode{};
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace window
