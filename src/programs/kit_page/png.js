// The imported picture as the kit writes picture.png.
import { concat, crc32, zlib } from './bytes.js';

// The imported picture as the kit writes picture.png: 320 x 200, 8-bit
// palette, without the eyes (eyes.txt paints them as the board is read).
export async function picturePng(picture) {
  const chunks = [Uint8Array.of(137, 80, 78, 71, 13, 10, 26, 10)];
  const chunk = (type, data) => {
    const out = new Uint8Array(12 + data.length), view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    out.set(new TextEncoder().encode(type), 4);
    out.set(data, 8);
    view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
    chunks.push(out);
  };
  const head = new Uint8Array(13), view = new DataView(head.buffer);
  view.setUint32(0, 320);
  view.setUint32(4, 200);
  head.set([8, 3, 0, 0, 0], 8);
  chunk('IHDR', head);
  chunk('PLTE', picture.subarray(64000));
  const rows = new Uint8Array(200 * 321);
  for (let y = 0; y < 200; ++y) rows.set(picture.subarray(y * 320, y * 320 + 320), y * 321 + 1);
  chunk('IDAT', await zlib(rows));
  chunk('IEND', new Uint8Array(0));
  return concat(chunks);
}

