// What the kit's page holds of the board being made, and the one hook
// that a change of it sets off (kit.js: the check, and the advert played
// again from it).

export const $ = (id) => document.getElementById(id);
// The band behind the banner, darkened by the import, in the picture's rows.
export const band = { first: 19, last: 26 };

export const state = {
  image: null,          // { source: ImageBitmap or canvas, width, height }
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
