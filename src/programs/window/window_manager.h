// Whether anyone on the window's display acts on a full-screen request.
//
// SDL asks for full screen through the window manager (EWMH's
// _NET_WM_STATE_FULLSCREEN). An X server with no window manager, as a
// kiosk or a shop window runs one, leaves the window as it was, while
// SDL takes it to be the desktop's size and draws for that: the picture
// is cut off. There the window covers the screen itself instead
// (video_output.cpp), which needs no one's help without a manager.
#pragma once

#include <SDL.h>

namespace window {

// True on X11 when the root window names no window manager that keeps to
// EWMH (_NET_SUPPORTING_WM_CHECK); false elsewhere, and under Wayland.
bool lacks_window_manager(SDL_Window* window);

}  // namespace window
