// The board's files, as the page holds them, and their check.
import { kit, programName, slot } from './kit_module.js';
import { showMessages } from './messages.js';
import { $, nameLines, state } from './state.js';

// The fields of the board's texts, which a new board's start marked.
const textFields = ['banner', 'notice-1', 'notice-2', 'notice-3', 'title', 'program'];

// The fields filled from a board's files (as bytes or text): the banner's
// items, the notice's three lines, the title and the program's name.
export function takeTexts({ banner, notice, names }) {
  const text = (b) => (typeof b === 'string' ? b : new TextDecoder().decode(b)).replace(/\r\n?/g, '\n');
  $('banner').value = text(banner).replace(/\n$/, '');
  const lines = text(notice).split('\n');
  [1, 2, 3].forEach((n) => { $(`notice-${n}`).value = lines[n - 1] ?? ''; });
  for (const line of text(names).split('\n')) {
    const m = /^\s*(title|program)\s*=\s*(.*?)\s*$/.exec(line);
    if (m) $(m[1]).value = m[2];
  }
}

// The fields as they stand, to keep.
export function fieldValues() { return Object.fromEntries(textFields.map((id) => [id, $(id).value])); }
export function takeFieldValues(values) {
  for (const id of textFields) if (typeof values?.[id] === 'string') $(id).value = values[id];
}

export function files() {
  const lines = (text) => (text.endsWith('\n') || text === '' ? text : text + '\n');
  return {
    banner: lines($('banner').value),
    notice: [1, 2, 3].map((n) => $(`notice-${n}`).value + '\n').join(''),
    names: `${nameLines.title}${$('title').value}\n${nameLines.program}${$('program').value}\n`,
    eyes: state.eyes.map((e) => `${e.big ? 'big' : 'small'} ${e.x} ${e.y}\n`).join(''),
  };
}

// A text still marked for replacing, as `vorlanmere-kit new` marks a new
// folder's (<< and >> around Vorlanmere's own): the board is checked and
// played, but what the downloads would carry is not yet the board's.
function marked() {
  return textFields.some((id) => /<<|>>/.test($(id).value));
}

let ready = false;
// Whether the downloads may be made: the check passed and no mark is left.
export function downloadsReady() { return ready; }

export function check() {
  const f = files();
  kit.putText(slot.banner, f.banner);
  kit.putText(slot.notice, f.notice);
  kit.putText(slot.names, f.names);
  kit.putText(slot.eyes, f.eyes);
  const passed = state.picture !== null && kit.x.check_board() === 1;
  state.board = passed ? kit.output() : null;
  showMessages(kit.text().split('\n'));
  ready = passed && !marked();
  for (const id of ['download-exe', 'download-page', 'download-zip', 'download-notice-screen', 'download-picture-screen'])
    $(id).disabled = !ready;
  $('download-gif').disabled = !ready || state.recording !== null;
  if (passed) $('download-exe').textContent = `${programName()}.EXE`;
  $('status').textContent = ready ? ''
    : passed ? 'The downloads wait until the texts are your board\'s own: write yours in place of those between << and >>, and remove the marks.'
    : 'The downloads wait until the messages marked error are put right.';
  return passed;
}
