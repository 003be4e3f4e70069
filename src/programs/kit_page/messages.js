// The checker's messages, each beside the field it is about.
import { $, state } from './state.js';

const fieldLists = ['picture', 'banner', 'notice-1', 'notice-2', 'notice-3', 'title', 'program', 'eyes', 'other'];

// The field a checker's message is about, from its place: board/FILE:LINE:COLUMN
// (the module checks the texts as a folder named board).
function fieldOf(where) {
  const m = /^board\/([a-z]+\.[a-z]+)(?::(\d+)(?::(\d+))?)?/.exec(where);
  if (!m) return ['other', where];
  const [, file, line, column] = m;
  const at = (l) => (column ? `column ${column}` : '') || (l ? `line ${l}` : '');
  switch (file) {
    case 'banner.txt': return ['banner', line ? `line ${line}${column ? `, column ${column}` : ''}` : ''];
    case 'notice.txt': return [Number(line) >= 1 && Number(line) <= 3 ? `notice-${line}` : 'notice-3', at(line)];
    case 'board.txt': return [line === '2' ? 'program' : 'title', column ? `column ${column}` : ''];
    case 'eyes.txt': return ['eyes', line ? `eye ${line}` : ''];
    case 'picture.png': return ['picture', where.slice(m[0].length).replace(/^: /, '')];
    default: return ['other', where];
  }
}

export function showMessages(lines) {
  const lists = Object.fromEntries(fieldLists.map((f) => [f, []]));
  for (const line of lines) {
    const m = /^(.*?): (error|warning|note): (.*)$/.exec(line);
    if (!m) continue;
    const [field, place] = fieldOf(m[1]);
    lists[field].push({ level: m[2], text: (place ? place + ': ' : '') + m[2] + ': ' + m[3] });
  }
  if (state.pictureTrouble) lists.picture.unshift({ level: 'warning', text: 'warning: ' + state.pictureTrouble });
  for (const note of state.pictureNotes) lists.picture.push({ level: 'note', text: 'note: ' + note });
  for (const field of fieldLists) {
    const list = $(`messages-${field}`);
    const wanted = lists[field].map((m) => m.level + '\u0000' + m.text).join('\n');
    if (list.dataset.shown === wanted) continue;   // unchanged: nothing to announce again
    list.dataset.shown = wanted;
    list.replaceChildren(...lists[field].map((m) => {
      const li = document.createElement('li');
      li.className = m.level;
      li.textContent = m.text;
      return li;
    }));
    const input = { banner: 'banner', title: 'title', program: 'program' }[field] ?? (field.startsWith('notice') ? field : null);
    if (input) $(input).setAttribute('aria-invalid', lists[field].some((m) => m.level === 'error') ? 'true' : 'false');
  }
}

