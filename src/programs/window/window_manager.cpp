#include "programs/window/window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORLANMERE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace window {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORLANMERE_X11)

namespace {

// The window that a root or check window's _NET_SUPPORTING_WM_CHECK
// names; None when it has no such property.
Window supporting_check(Display* display, Window of, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        named = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return named;
}

// A check window that is gone is a BadWindow error, which Xlib's own
// handler would end the program for: errors are let pass meanwhile.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool lacks_window_manager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    // A manager names its own check window there, which names itself; a
    // manager that left names a window that is gone or names nothing.
    const Window named = supporting_check(display, DefaultRootWindow(display), check);
    if (named == None) return true;
    XSync(display, False);
    const auto previous = XSetErrorHandler(ignore_errors);
    const bool gone = supporting_check(display, named, check) != named;
    XSync(display, False);
    XSetErrorHandler(previous);
    return gone;
}

#else

bool lacks_window_manager(SDL_Window*) { return false; }

#endif

}  // namespace window
