// The GIF, as vorlanmere-record writes it, made in a worker.
import { check, downloadsReady } from './board.js';
import { showDownloadError, save } from './downloads.js';
import { shortName } from './kit_module.js';
import { $, state } from './state.js';

// record.wasm plays the board in virtual time as vorlanmere-record does and
// codes the recorder's GIF; that takes longer than a frame, so it runs in
// a worker (made from this function's text, a blob: URL, which a page
// opened from disk may start too) that tells how far it has come.
function recordingWorker() {
  onmessage = async ({ data: { module, board, scale } }) => {
    const closed = () => 8;
    const { exports: x } = await WebAssembly.instantiate(module, {
      record: { progress: (seconds) => postMessage({ seconds }) },
      wasi_snapshot_preview1: { fd_close: closed, fd_seek: closed, fd_write: closed },
    });
    x._initialize?.();
    postMessage({ length: x.plain_run_seconds() });
    new Uint8Array(x.memory.buffer, x.board_space(), board.length).set(board);
    if (x.gif_scale(scale) !== 1 || x.record(board.length) !== 1) {
      postMessage({ error: new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.error_text(), x.error_size())) });
      return;
    }
    const gif = new Uint8Array(x.memory.buffer, x.gif_bytes(), x.gif_size()).slice();
    postMessage({ gif }, [gif.buffer]);
  };
}
const recordingScript = URL.createObjectURL(new Blob([`(${recordingWorker})();`], { type: 'text/javascript' }));
// How long the plain run records, about: the module tells it before any
// progress (vorlanmere-record's summary says 11.9 s).
let recordingLength = 0;
let recordModule = null;

function showRecording(seconds) {
  const percent = recordingLength ? Math.min(99, Math.round((100 * seconds) / recordingLength)) : 0;
  const bar = $('gif-progress');
  bar.value = percent;
  const about = recordingLength ? ` of about ${recordingLength.toFixed(1)}` : '';
  bar.setAttribute('aria-valuetext', `${seconds.toFixed(1)}${about} s of the advert recorded`);
}

// The recording ended (made, failed or cancelled): the GIF's button back,
// and with it the focus, if Cancel had it (a hidden control holds none).
function endRecording(status) {
  const focused = document.activeElement === $('cancel-gif');
  state.recording?.terminate();
  state.recording = null;
  $('gif-recording').hidden = true;
  $('download-gif').disabled = !downloadsReady();
  if (focused) $('download-gif').focus();
  if (status) $('status').textContent = status;
}

function recordGif() {
  if (state.recording || !check()) return;
  const name = `${shortName()}.gif`, started = performance.now();
  state.recording = new Worker(recordingScript);
  state.recording.onmessage = ({ data }) => {
    if (data.length !== undefined) return (recordingLength = data.length);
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
  state.recording.postMessage({ module: recordModule, board: state.board, scale: Number($('gif-scale').value) });
  const focused = document.activeElement === $('download-gif');
  $('download-gif').disabled = true;
  showRecording(0);
  $('gif-recording').hidden = false;
  if (focused) $('cancel-gif').focus();
  $('status').textContent = `Recording ${name}: the advert runs on the emulated PC, as vorlanmere-record runs it…`;
}


export function gifControls(module) {
  recordModule = module;
  $('download-gif').addEventListener('click', recordGif);
  $('cancel-gif').addEventListener('click', () => endRecording('The GIF was cancelled; nothing was downloaded.'));
}
