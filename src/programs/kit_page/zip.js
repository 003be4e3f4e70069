// The board's folder as a zip.
import { concat, crc32 } from './bytes.js';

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

