// What the kit's page holds of the board being made, and the one hook
// that a change of it sets off (kit.js: the check, and the advert played
// again from it).

export const $ = (id) => document.getElementById(id);
// The lines of board.txt before the title's and the program's fields, as
// the page writes it.
export const nameLines = { title: 'title = ', program: 'program = ' };

export const state = {
  image: null,          // { source: ImageBitmap or canvas, width, height }
  imageFile: null,      // the file it was read from (kept with the work), or null
  frame: null,          // { left, top, width, height } in the image's pixels
  picture: null,        // the imported picture: 64000 indexes + 768 levels (8-bit)
  pictureNotes: [],
  pictureTrouble: '',   // why the last image chosen is not the picture, until one is
  eyes: [],             // { big, x, y }
  selected: -1,
  board: null,          // the board's image when the check passes
  recording: null,      // the GIF's worker, while it records
};

// When the last picture was chosen and the preview last started playing
// (performance.now()), and what it started (and from which frame), for
// the benchmark and the tests.
export const kitTimes = (globalThis.kitTimes = { chosen: 0, played: 0, load: null, module: null, board: null });

const listeners = [];
export function onChange(listener) { listeners.push(listener); }
// Something of the board changed.
export function changed() {
  for (const listener of listeners) listener();
}
