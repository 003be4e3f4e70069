/* Test equipment: a weston module that plays the user at a headless
 * weston, which has no input devices of its own. It adds a seat with a
 * keyboard (the desktop shell gives the keyboard to a window as it maps)
 * and takes commands, one a line, from the FIFO named by
 * $VORLANMERE_WESTON_CONTROL:
 *
 *   key CODE      presses and releases the key of evdev code CODE
 *   resize W H    asks the focused window to be W x H (an xdg configure)
 *   close         asks the focused window to close (xdg_toplevel.close)
 *   where         appends "window X Y W H" (the focused window's place
 *                 on the output and its size) to $VORLANMERE_WESTON_REPLIES
 *
 *   weston --backend=headless-backend.so --modules=/path/weston_driver.so
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

/* libweston exports these to its backends without declaring them in its
 * installed headers. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec, const char *seat_name);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
		enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

struct driver {
	struct weston_compositor *compositor;
	struct weston_seat seat;
	int control;
	char line[256];
	size_t used;
	const char *replies;
};

static struct weston_surface *focused(struct driver *d)
{
	struct weston_keyboard *keyboard = weston_seat_get_keyboard(&d->seat);
	return keyboard ? keyboard->focus : NULL;
}

static void reply(struct driver *d, const char *text)
{
	FILE *f = d->replies ? fopen(d->replies, "a") : NULL;
	if (!f)
		return;
	fprintf(f, "%s\n", text);
	fclose(f);
}

static void command(struct driver *d, const char *line)
{
	struct weston_surface *surface = focused(d);
	struct weston_desktop_surface *window = surface ? weston_surface_get_desktop_surface(surface) : NULL;
	unsigned code;
	int w, h;
	char text[128];

	if (sscanf(line, "key %u", &code) == 1) {
		struct timespec now;
		weston_compositor_get_time(&now);
		notify_key(&d->seat, &now, code, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
		notify_key(&d->seat, &now, code, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
	} else if (sscanf(line, "resize %d %d", &w, &h) == 2) {
		if (window)
			weston_desktop_surface_set_size(window, w, h);
	} else if (strcmp(line, "close") == 0) {
		if (window)
			weston_desktop_surface_close(window);
	} else if (strcmp(line, "where") == 0) {
		struct weston_view *view = NULL;
		if (surface && !wl_list_empty(&surface->views))
			view = wl_container_of(surface->views.next, view, surface_link);
		if (view)
			snprintf(text, sizeof text, "window %d %d %d %d", (int)view->geometry.x, (int)view->geometry.y,
				 surface->width, surface->height);
		else
			snprintf(text, sizeof text, "window none");
		reply(d, text);
	} else {
		weston_log("weston_driver: not a command: %s\n", line);
	}
}

static int readable(int fd, uint32_t mask, void *data)
{
	struct driver *d = data;
	(void)mask;
	for (;;) {
		const ssize_t n = read(fd, d->line + d->used, sizeof d->line - 1 - d->used);
		if (n <= 0)
			break;
		d->used += (size_t)n;
		char *end;
		while ((end = memchr(d->line, '\n', d->used))) {
			*end = '\0';
			command(d, d->line);
			d->used -= (size_t)(end + 1 - d->line);
			memmove(d->line, end + 1, d->used);
		}
		if (d->used == sizeof d->line - 1)
			d->used = 0; /* a line too long for any command */
	}
	return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
	(void)argc;
	(void)argv;
	const char *path = getenv("VORLANMERE_WESTON_CONTROL");
	struct driver *d = calloc(1, sizeof *d);
	if (!d || !path)
		return -1;
	d->compositor = compositor;
	d->replies = getenv("VORLANMERE_WESTON_REPLIES");
	/* Read and write, so that the FIFO never reads as ended between writers. */
	d->control = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
	if (d->control < 0) {
		weston_log("weston_driver: cannot open %s\n", path);
		return -1;
	}
	weston_seat_init(&d->seat, compositor, "default");
	if (weston_seat_init_keyboard(&d->seat, NULL) < 0)
		return -1;
	wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), d->control, WL_EVENT_READABLE,
			     readable, d);
	return 0;
}
