// The board's files, as the page holds them, and their check.
import { kit, programName, slot } from './kit_module.js';
import { showMessages } from './messages.js';
import { $, state } from './state.js';

export function files() {
  const lines = (text) => (text.endsWith('\n') || text === '' ? text : text + '\n');
  return {
    banner: lines($('banner').value),
    notice: [1, 2, 3].map((n) => $(`notice-${n}`).value + '\n').join(''),
    names: `title = ${$('title').value}\nprogram = ${$('program').value}\n`,
    eyes: state.eyes.map((e) => `${e.big ? 'big' : 'small'} ${e.x} ${e.y}\n`).join(''),
  };
}

export function check() {
  const f = files();
  kit.putText(slot.banner, f.banner);
  kit.putText(slot.notice, f.notice);
  kit.putText(slot.names, f.names);
  kit.putText(slot.eyes, f.eyes);
  const passed = state.picture !== null && kit.x.check_board() === 1;
  state.board = passed ? kit.output() : null;
  showMessages(kit.text().split('\n'));
  for (const id of ['download-exe', 'download-page', 'download-zip', 'download-notice-screen', 'download-picture-screen'])
    $(id).disabled = !passed;
  $('download-gif').disabled = !passed || state.recording !== null;
  if (passed) $('download-exe').textContent = `${programName()}.EXE`;
  $('status').textContent = passed ? '' : 'The downloads wait until the messages marked error are put right.';
  return passed;
}

