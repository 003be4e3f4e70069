// The checker's messages, each beside the field it is about.
import { $, nameLines, state } from './state.js';

const fieldLists = ['picture', 'banner', 'notice-1', 'notice-2', 'notice-3', 'title', 'program', 'eyes', 'other'];

// The field a checker's message is about, and the place in it, from the
// message's place: board/FILE:LINE:COLUMN (the module checks the texts as
// a folder named board, which the page writes from its fields: board.js).
// A place is told in the page's terms: the character of a one-line field
// (board.txt's columns count its line's name too), the line and column of
// the banner's box, the eye by its number in the list.
function fieldOf(where) {
  const m = /^board\/([a-z]+\.[a-z]+)(?::(\d+)(?::(\d+))?)?/.exec(where);
  if (!m) return ['other', where];
  const [, file, line, column] = m;
  const character = (skip = 0) => (column ? `character ${Math.max(1, Number(column) - skip)}` : '');
  switch (file) {
    case 'banner.txt': return ['banner', line ? `line ${line}${column ? `, column ${column}` : ''}` : ''];
    case 'notice.txt': return [Number(line) >= 1 && Number(line) <= 3 ? `notice-${line}` : 'notice-3', character()];
    case 'board.txt': {
      const field = line === '2' ? 'program' : 'title';
      return [field, character(nameLines[field].length)];
    }
    case 'eyes.txt': return ['eyes', line ? `eye ${line}` : ''];
    case 'picture.png': return ['picture', where.slice(m[0].length).replace(/^: /, '')];
    default: return ['other', where];
  }
}

// What a message says of the board's files, said of the page's parts.
const inPageTerms = [
  [/the eye of line (\d+)/g, 'eye $1'],
  [/name them in eyes\.txt \(a line `small X Y` or `big X Y` each\) or paint pupils in those entries/g,
    'place them on the picture (under The eyes: Add an eye in the middle, or a click on the advert)'],
];
const pageTerms = (text) => inPageTerms.reduce((t, [from, to]) => t.replace(from, to), text);

export function showMessages(lines) {
  const lists = Object.fromEntries(fieldLists.map((f) => [f, []]));
  for (const line of lines) {
    const m = /^(.*?): (error|warning|note): (.*)$/.exec(line);
    if (!m) continue;
    const [field, place] = fieldOf(m[1]);
    // The same words at several places (each line of a banner still
    // marked) are said once, at the first, with how many more.
    const said = `${m[2]}: ${pageTerms(m[3])}`;
    const same = lists[field].find((e) => e.said === said);
    if (same) {
      same.more += 1;
      same.text = `${same.place || "one place"} and ${same.more} more: ${said}`;
    } else {
      lists[field].push({ level: m[2], said, place, more: 0, text: (place ? place + ': ' : '') + said });
    }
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

