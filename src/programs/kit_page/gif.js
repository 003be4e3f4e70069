// The GIF, as vorlanmere-record writes it, made in a worker.
import { check } from './board.js';
import { showDownloadError, save } from './downloads.js';
import { shortName } from './kit_module.js';
import { $, state } from './state.js';

// record.wasm plays the board in virtual time as vorlanmere-record does and
// codes the recorder's GIF; that takes longer than a frame, so it runs in
// a worker (made from this function's text, a blob: URL, which a page
// opened from disk may start too) that tells how far it has come.
function recordingWorker() {
  onmessage = async ({ data: { module, board } }) => {
    const closed = () => 8;
    const { exports: x } = await WebAssembly.instantiate(module, {
      record: { progress: (seconds) => postMessage({ seconds }) },
      wasi_snapshot_preview1: { fd_close: closed, fd_seek: closed, fd_write: closed },
    });
    x._initialize?.();
    new Uint8Array(x.memory.buffer, x.board_space(), board.length).set(board);
    if (x.record(board.length) !== 1) {
      postMessage({ error: new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.error_text(), x.error_size())) });
      return;
    }
    const gif = new Uint8Array(x.memory.buffer, x.gif_bytes(), x.gif_size()).slice();
    postMessage({ gif }, [gif.buffer]);
  };
}
const recordingScript = URL.createObjectURL(new Blob([`(${recordingWorker})();`], { type: 'text/javascript' }));
// What a plain run records: Enter at 8 s, the advert's end about 1.9 s
// later, 2 s of DOS's prompt (vorlanmere-record's summary says 11.9 s).
const recordingLength = 11.9;
let recordModule = null;

function showRecording(seconds) {
  const percent = Math.min(99, Math.round((100 * seconds) / recordingLength));
  const bar = $('gif-progress');
  bar.value = percent;
  bar.setAttribute('aria-valuetext', `${seconds.toFixed(1)} of about ${recordingLength} s of the advert recorded`);
}

function endRecording(status) {
  state.recording?.terminate();
  state.recording = null;
  $('gif-recording').hidden = true;
  $('download-gif').disabled = state.board === null;
  if (status) $('status').textContent = status;
}

function recordGif() {
  if (state.recording || !check()) return;
  const name = `${shortName()}.gif`, started = performance.now();
  state.recording = new Worker(recordingScript);
  state.recording.onmessage = ({ data }) => {
    if (data.seconds !== undefined) return showRecording(data.seconds);
    endRecording();
    if (data.error) return showDownloadError(`the GIF could not be made: ${data.error}`);
    kitTimes.gif = performance.now() - started;
    save(name, data.gif, 'image/gif');
  };
  state.recording.onerror = (e) => {
    e.preventDefault();
    endRecording();
    showDownloadError(`the GIF could not be made: ${e.message}`);
  };
  state.recording.postMessage({ module: recordModule, board: state.board });
  $('download-gif').disabled = true;
  showRecording(0);
  $('gif-recording').hidden = false;
  $('status').textContent = `Recording ${name}: the advert runs on the emulated PC, as vorlanmere-record runs it…`;
}


export function gifControls(module) {
  recordModule = module;
  $('download-gif').addEventListener('click', recordGif);
  $('cancel-gif').addEventListener('click', () => endRecording('The GIF was cancelled; nothing was downloaded.'));
}
