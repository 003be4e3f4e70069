// The picture as the kit writes picture.png, and read back from a board's
// folder opened again.
import { concat, crc32, inflate, zlib } from './bytes.js';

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


// A board's picture.png as the picture (64000 indexes, then 768 palette
// levels of 8 bits), when it is what the kit writes: 320 x 200, 8-bit
// indexed, not interlaced; otherwise null (the page imports it as an image).
export async function readPicture(bytes) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (bytes.length < 8 || signature.some((b, i) => bytes[i] !== b)) return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let head = null, palette = null;
  const data = [];
  for (let at = 8; at + 12 <= bytes.length;) {
    const length = view.getUint32(at);
    if (length > bytes.length - at - 12) return null;
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (crc32(bytes.subarray(at + 4, at + 8 + length)) !== view.getUint32(at + 8 + length)) return null;
    if (type === 'IHDR') head = body;
    else if (type === 'PLTE') palette = body;
    else if (type === 'IDAT') data.push(body);
    else if (type === 'IEND') break;
    at += 12 + length;
  }
  if (!head || head.length !== 13 || !palette || palette.length % 3 !== 0 || palette.length > 768) return null;
  const h = new DataView(head.buffer, head.byteOffset, 13);
  if (h.getUint32(0) !== 320 || h.getUint32(4) !== 200 || head[8] !== 8 || head[9] !== 3 || head[12] !== 0) return null;
  const rows = await inflate(concat(data), 'deflate', 200 * 321);
  if (!rows || rows.length !== 200 * 321) return null;
  const picture = new Uint8Array(64000 + 768);
  for (let y = 0; y < 200; ++y) {
    const filter = rows[y * 321], row = rows.subarray(y * 321 + 1, y * 321 + 321);
    const out = picture.subarray(y * 320, y * 320 + 320), up = y ? picture.subarray(y * 320 - 320, y * 320) : new Uint8Array(320);
    if (filter > 4) return null;
    for (let x = 0; x < 320; ++x) {
      const a = x ? out[x - 1] : 0, b = up[x], c = x ? up[x - 1] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[x] = (row[x] + predicted) & 255;
    }
  }
  picture.set(palette, 64000);
  return picture;
}
