// The board's folder as a zip, and a zip's files read back.
import { concat, crc32, inflate } from './bytes.js';

// A zip of stored files in one folder (the ones `unzip` and every
// archiver read), dated 1980-01-01 so the same board gives the same bytes.
export function zip(folder, entries) {
  const local = [], central = [];
  let offset = 0;
  for (const [name, data] of entries) {
    const path = new TextEncoder().encode(`${folder}/${name}`);
    const crc = crc32(data);
    const head = new Uint8Array(30 + path.length), h = new DataView(head.buffer);
    h.setUint32(0, 0x04034b50, true);
    h.setUint16(4, 20, true);
    h.setUint16(8, 0, true);
    h.setUint16(12, 0x21, true);   // 1980-01-01
    h.setUint32(14, crc, true);
    h.setUint32(18, data.length, true);
    h.setUint32(22, data.length, true);
    h.setUint16(26, path.length, true);
    head.set(path, 30);
    const entry = new Uint8Array(46 + path.length), c = new DataView(entry.buffer);
    c.setUint32(0, 0x02014b50, true);
    c.setUint16(4, 0x031e, true);  // made on Unix, so the mode below counts
    c.setUint16(6, 20, true);
    c.setUint16(14, 0x21, true);
    c.setUint32(16, crc, true);
    c.setUint32(20, data.length, true);
    c.setUint32(24, data.length, true);
    c.setUint16(28, path.length, true);
    c.setUint32(38, 0o100644 << 16, true);
    c.setUint32(42, offset, true);
    entry.set(path, 46);
    local.push(head, data);
    central.push(entry);
    offset += head.length + data.length;
  }
  const size = central.reduce((n, p) => n + p.length, 0);
  const end = new Uint8Array(22), e = new DataView(end.buffer);
  e.setUint32(0, 0x06054b50, true);
  e.setUint16(8, entries.length, true);
  e.setUint16(10, entries.length, true);
  e.setUint32(12, size, true);
  e.setUint32(16, offset, true);
  return concat([...local, ...central, end]);
}


// The files of a zip, by their paths in it (folders left out): stored or
// deflated, each checked against its CRC. Refused, with the reason in
// words, when it is no zip, is cut short, holds another compression, or
// unpacks to more than `most` bytes in all.
export async function unzip(bytes, most) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const u16 = (at) => view.getUint16(at, true), u32 = (at) => view.getUint32(at, true);
  let end = -1;
  for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 65535); --at) {
    if (u32(at) === 0x06054b50) {
      end = at;
      break;
    }
  }
  if (end < 0) throw new Error('it is not a zip file');
  const count = u16(end + 10);
  let at = u32(end + 16), total = 0;
  const files = new Map();
  const cut = () => new Error('the zip is cut short');
  for (let n = 0; n < count; ++n) {
    if (at + 46 > end || u32(at) !== 0x02014b50) throw cut();
    const method = u16(at + 10), crc = u32(at + 16), packed = u32(at + 20), size = u32(at + 24);
    const nameLength = u16(at + 28), local = u32(at + 42);
    const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    if (name.endsWith('/')) continue;
    if (local + 30 > bytes.length || u32(local) !== 0x04034b50) throw cut();
    const start = local + 30 + u16(local + 26) + u16(local + 28);
    if (start + packed > bytes.length) throw cut();
    total += size;
    if (total > most) throw new Error(`it unpacks to more than the ${most.toLocaleString('en')} bytes a board's folder holds`);
    const data = bytes.subarray(start, start + packed);
    let file;
    if (method === 0) file = data.slice();
    else if (method === 8) file = await inflate(data, 'deflate-raw', size);
    else throw new Error(`${name} is compressed in a way the page does not read (method ${method}): zip it again without it`);
    if (!file || file.length !== size || crc32(file) !== crc) throw new Error(`${name} in it is damaged`);
    files.set(name, file);
  }
  return files;
}
