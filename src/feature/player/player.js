// The advert's player, which every page that plays it shares (the
// advert's page, every board's, the kit's preview): loads the WebAssembly
// module with a board, draws its frames on a canvas, gives it keys, and
// paces it by the display's refreshes.
//
// The module runs the program until a frame the page asked for has been
// drawn and then returns (see page_exports.cpp); resuming it goes on from
// there. Frames are paced as the window paces them: each emulated frame
// stays up for the same whole number of refreshes (60 Hz: 1, 120 Hz: 2,
// 144 Hz: 2, so the PC runs at 72 frames a second), and where no steady
// rate is seen, by the clock at the VGA's 70.086 frames a second.

// KeyboardEvent.code, the key's position, as the USB HID usage the BIOS
// table in the module is keyed by (feature/keys/bios_keys.h).
const usages = (() => {
  const u = {};
  'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').forEach((c, i) => { u['Key' + c] = 0x04 + i; });
  '1234567890'.split('').forEach((c, i) => { u['Digit' + c] = 0x1e + i; });
  for (let i = 1; i <= 12; ++i) u['F' + i] = 0x39 + i;
  '1234567890'.split('').forEach((c, i) => { u['Numpad' + c] = 0x59 + i; });
  Object.assign(u, {
    Enter: 0x28, Escape: 0x29, Backspace: 0x2a, Tab: 0x2b, Space: 0x2c, Minus: 0x2d, Equal: 0x2e,
    BracketLeft: 0x2f, BracketRight: 0x30, Backslash: 0x31, Semicolon: 0x33, Quote: 0x34, Backquote: 0x35,
    Comma: 0x36, Period: 0x37, Slash: 0x38, CapsLock: 0x39, Insert: 0x49, Home: 0x4a, PageUp: 0x4b,
    Delete: 0x4c, End: 0x4d, PageDown: 0x4e, ArrowRight: 0x4f, ArrowLeft: 0x50, ArrowDown: 0x51,
    ArrowUp: 0x52, NumLock: 0x53, NumpadDivide: 0x54, NumpadMultiply: 0x55, NumpadSubtract: 0x56,
    NumpadAdd: 0x57, NumpadEnter: 0x58, NumpadDecimal: 0x63, IntlBackslash: 0x64, NumpadEqual: 0x67,
    ControlLeft: 0xe0, ShiftLeft: 0xe1, AltLeft: 0xe2, MetaLeft: 0xe3,
    ControlRight: 0xe4, ShiftRight: 0xe5, AltRight: 0xe6, MetaRight: 0xe7,
  });
  return u;
})();

export function keyUsage(code) { return usages[code] ?? 0; }

// The modifier bits of bios_keys.h.
export function keyModifiers(e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
    (e.getModifierState?.('CapsLock') ? 8 : 0) | (e.getModifierState?.('NumLock') ? 16 : 0);
}

const never = 2e19;

// The module (its bytes, or compiled), instantiated, with the program ready
// to run the board whose image (the bytes vorlanmere-kit puts in a page) is
// `board`: the module carries no board of its own.
export async function load(bytes, board) {
  let x = null;
  let stack = 0;
  const imports = {
    vorlanmere: {
      pause() {
        if (x.asyncify_get_state() === 2) {   // rewinding: we are back
          x.asyncify_stop_rewind();
          return;
        }
        stack = x.saved_stack();
        x.asyncify_start_unwind(stack);
      },
    },
  };
  const instance = bytes instanceof WebAssembly.Module
    ? await WebAssembly.instantiate(bytes, imports)
    : (await WebAssembly.instantiate(bytes, imports)).instance;
  x = instance.exports;
  x._initialize();
  if (!(board instanceof Uint8Array) || board.length > x.board_room()) throw new Error('the page carries no board');
  new Uint8Array(x.memory.buffer, x.board_space(), board.length).set(board);
  if (!x.use_board(board.length)) {
    const why = new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.board_error(), x.board_error_size()));
    throw new Error(`the page's board cannot be played: ${why}`);
  }
  let started = false;
  const resume = () => {
    if (started) x.asyncify_start_rewind(stack);
    started = true;
    x.run();
    x.asyncify_stop_unwind();
  };
  return {
    exports: x,
    // Runs the program to the first frame numbered `frame` or later, or
    // drawn at `seconds` of virtual time or later.
    runTo({ frame = never, seconds = never }) {
      x.pause_at(frame, seconds);
      resume();
      return x.shown_frame();
    },
    bytes(address, count) { return new Uint8Array(x.memory.buffer, address, count); },
    text(address, count) { return new TextDecoder().decode(new Uint8Array(x.memory.buffer, address, count)); },
    screenText() { const a = x.screen_text(); return this.text(a, x.screen_text_size()); },
    log() { return this.text(x.log_text(), x.log_size()); },
    // The paused frame as the machine showed it: width x height 0x00RRGGBB.
    source() {
      const w = x.source_width(), h = x.source_height();
      return { width: w, height: h, pixels: new Uint32Array(x.memory.buffer, x.source(), w * h).slice() };
    },
  };
}

// The program's paused frame drawn on `canvas`, sharply scaled to fit an
// area of width x height device pixels: draw(pc, width, height) puts on
// the canvas the rows that changed since it last drew (all of them for
// another program or another size) and returns where in the area the
// picture lies, [x, y, width, height] in device pixels.
export function screen(canvas) {
  const context = canvas.getContext('2d', { alpha: false });
  let image = null, shown = null;
  return {
    draw(pc, width, height) {
      const x = pc.exports;
      if (pc !== shown) {
        shown = pc;
        image = null;
      }
      const rows = x.render(width, height);
      const w = x.image_width(), h = x.image_height();
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
        image = null;
      }
      const target = [x.target_x(), x.target_y(), x.target_width(), x.target_height()];
      if (rows === 0 && image) return target;
      // A grown memory moves the image: a view of the old one would be empty.
      if (!image || image.data.buffer !== x.memory.buffer || image.data.byteOffset !== x.image()) {
        image = new ImageData(new Uint8ClampedArray(x.memory.buffer, x.image(), w * h * 4), w, h);
      }
      if (rows === 0) {
        context.putImageData(image, 0, 0);
        return target;
      }
      // Band by band: the eye colours' step changes rows all down the
      // picture, the rows between the bands not.
      for (let i = 0, n = x.render_bands(); i < n; ++i)
        context.putImageData(image, 0, 0, 0, x.render_band_first(i), w, x.render_band_rows(i));
      return target;
    },
  };
}

// Gives the key of a keydown event to the program by its position. While
// the advert runs, the keys it takes are kept from the browser; after it
// they are the browser's again (Ctrl+C copies the notice), and
// combinations with the Meta (system) key are the browser's throughout.
// Answers the module's: 1 taken, 2 the host's full-screen key (F11,
// Alt+Enter), 0 not a key of the PC's.
export function giveKey(pc, e) {
  const x = pc.exports;
  const what = x.key_down(keyUsage(e.code), keyModifiers(e));
  if (what === 1 && !x.advert_over() && !e.metaKey) e.preventDefault();
  return what;
}

// A test mode: ?t=3.5 runs the program to the frame drawn at 3.5 s of
// virtual time (or the first after it) and stops there; &key=8 presses
// Enter at 8 s. True when the page's address asks for it.
export function runTestMode(pc, search = location.search) {
  const query = new URLSearchParams(search);
  const t = query.get('t');
  if (t === null) return false;
  if (query.has('key')) pc.exports.key_at(Number(query.get('key')), 0x1c0d);
  pc.runTo({ seconds: Number(t) });
  return true;
}

// Runs a program in step with the display (see the top of this file).
// play(pc, { ran, present }) makes pc the one it runs from its shown frame
// on: ran() after each run of it, present() once a refresh after that;
// the display's rate, measured once, holds for every program played.
export function pacer() {
  let pc = null, ran = () => {}, present = () => {};
  let vgaRate = 70.086;       // the emulated VGA's frames a second, from the first module
  const probe = [];
  let k = -1;                 // refreshes per frame; 0: by the clock; -1: not known yet
  let refresh = 1000 / 60;    // milliseconds
  let last = 0;
  let refreshes = 0, anchorFrame = 0, anchorTime = 0;

  function anchor(now) {
    refreshes = 0;
    anchorFrame = pc ? pc.exports.shown_frame() : 0;
    anchorTime = now;
  }
  function due(now) {
    if (k > 0) return anchorFrame + Math.floor(refreshes / k);
    return anchorFrame + Math.floor((now - anchorTime) / 1000 * vgaRate);
  }
  function runTo(frame) {
    if (frame > pc.exports.shown_frame()) pc.runTo({ frame });
    ran();
  }

  function tick(now) {
    requestAnimationFrame(tick);
    if (document.hidden) return;   // the clock runs the program meanwhile
    if (k < 0) {
      // A fifth of a second of refreshes tells the rate, as in the window.
      if (last) probe.push((now - last) / 1000);
      last = now;
      if (probe.length < 12 || !pc) return;
      const x = pc.exports;
      new Float64Array(x.memory.buffer, x.intervals(), 16).set(probe.slice(-12));
      k = x.refreshes_per_frame(12);
      refresh = [...probe.slice(-12)].sort((a, b) => a - b)[6] * 1000;
      anchor(now);
      return;
    }
    refreshes += Math.max(1, Math.round((now - last) / refresh));
    last = now;
    if (!pc) return;
    // Far behind (the page was stalled): go on from here, not in a burst.
    if (due(now) - pc.exports.shown_frame() > 8) {
      anchor(now);
      anchorFrame += 1;
    }
    runTo(due(now));
    present();
  }
  requestAnimationFrame(tick);

  // A hidden page gets no animation frames and presents nothing; the
  // program goes on by the clock, as behind a hidden window.
  let hidden = 0;
  document.addEventListener('visibilitychange', () => {
    const now = performance.now();
    clearInterval(hidden);
    if (document.hidden) {
      if (!pc) return;
      const rate = k > 0 ? 1000 / refresh / k : vgaRate;
      const from = pc.exports.shown_frame(), start = now;
      hidden = setInterval(() => runTo(from + Math.floor((performance.now() - start) / 1000 * rate)), 250);
    } else {
      last = now;
      anchor(now);
    }
  });

  return {
    play(next, calls = {}) {
      clearInterval(hidden);
      pc = next;
      ran = calls.ran ?? (() => {});
      present = calls.present ?? (() => {});
      vgaRate = pc.exports.frame_rate();
      anchor(performance.now());
    },
  };
}

