// The kit's own module, kit.wasm (kit_exports.cpp): the board's checker
// and loader, the import's framing and quantising, the MS-DOS program's
// and the board page's writers. Its inputs go into numbered slots; its
// answers are a text (messages, one a line) and an output's bytes.

// It prints nothing and reads no file: the few system calls its C library
// links are answered as on a closed descriptor.
function kitImports() {
  const badDescriptor = () => 8;
  return { wasi_snapshot_preview1: { fd_close: badDescriptor, fd_seek: badDescriptor, fd_write: badDescriptor } };
}


function kitModule(instance) {
  const x = instance.exports;
  x._initialize?.();
  const put = (slot, bytes) => {
    const at = x.slot_space(slot, bytes.length);
    // 0 is the module's refusal (more than the slot takes, or no memory
    // left): writing there would overwrite the module's own data.
    if (at === 0 && bytes.length) throw new Error(`the kit has no room for ${bytes.length.toLocaleString('en')} bytes`);
    new Uint8Array(x.memory.buffer, at, bytes.length).set(bytes);
  };
  const utf8 = new TextEncoder();
  return {
    x,
    put,
    putText(slot, text) { put(slot, utf8.encode(text)); },
    text() { return new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.text_bytes(), x.text_size())); },
    output() { return new Uint8Array(x.memory.buffer, x.output_bytes(), x.output_size()).slice(); },
  };
}
export const slot = { image: 0, banner: 1, notice: 2, names: 3, eyes: 4, exeTemplate: 5, pageTemplate: 6 };

// The module, once start() has instantiated it.
export const kit = {};

export async function startKit(bytes) {
  const { instance } = await WebAssembly.instantiate(bytes, kitImports());
  Object.assign(kit, kitModule(instance));
  globalThis.kit = kit;   // for the console and for tests
}

// The names the module gives the board checked last: its MS-DOS
// program's, and its short name, which names the other downloads as it
// names `vorlanmere-kit build`'s files.
export function moduleText(at) {
  const bytes = new Uint8Array(kit.x.memory.buffer, at);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}
export const programName = () => moduleText(kit.x.program_name());
// The file name of the board's BBS screen `which` (0 the notice, 1 the picture).
export const screenName = (which) => moduleText(kit.x.screen_name(which));
export const shortName = () => moduleText(kit.x.short_name());
