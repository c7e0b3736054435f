// The page around the tutor's WebAssembly: the canvas it paints, the keys and typed characters it
// waits for, the bell, the printer panel, the screen's text for a screen reader, and the start
// and end of each run. The program's own script (tivora.js, a module) is handed Module, which
// holds what the two share.

import { InputQueue } from './input_queue.js';
import { StickyModifiers, buildKeyRow } from './key_row.js';
import { FILES, LoadFault, compile, showFault, startDownloads } from './loading.js';
import { registerServiceWorker } from './offline.js';
import { fitPicture } from './screen_fit.js';
import { ScreenMirror } from './screen_mirror.js';
import { TypingField } from './text_input.js';

// The downloads, going on since index.html started them, and the program's script come first of
// all; the script runs once this module has run.
const downloads = startDownloads(window.tivoraDownloads);
const program = compile(downloads.program, downloads.compiling);
const Module = {
  instantiateWasm(imports, receive) {
    program.then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => receive(instance), fail);
    return {};
  },
  onRuntimeInitialized() {
    downloads.font.then((bytes) => {
      loadFont(bytes);
      startProgram().catch(fail);
      registerServiceWorker();
    }).catch(fail);
  },
  onAbort: (what) => fail(new Error(String(what))),
};
import('./' + FILES.script.name).then((script) => script.default(Module), () => {
  throw new LoadFault(FILES.script, 'could not be loaded.');
}).catch(fail);

const byId = (id) => document.getElementById(id);
const screenCanvas = byId('screen');
const context = screenCanvas.getContext('2d');
const typingField = document.importNode(byId('typing-field').content.firstElementChild, true);
const paper = byId('paper');
const statusLine = byId('status');
const againButton = byId('again');
const focusNote = byId('focus');
const keyRow = byId('key-row');
const faultElements = { fault: byId('fault'), faultText: byId('fault-text'), status: statusLine };

let running = false;
let failed = false;
let audio = null;

function fail(error) {
  if (failed) return;
  failed = true;
  running = false;
  document.body.classList.remove('starting'); // the page's text too, at once
  showFault(faultElements, error instanceof LoadFault ? error.message : 'The page could not start the program: ' +
    (error && error.message ? error.message : String(error)));
}
byId('retry').addEventListener('click', () => location.reload());
// An error that stops the page before the program runs is a fault too, never a blank screen.
window.addEventListener('error', (event) => {
  if (!running) fail(event.error || new Error(event.message));
});

// The layout follows the viewport: a rotation, the phone's keyboard, a resized window.
const layout = { canvas: screenCanvas, row: byId('row'), keyRow, page: document.querySelector('main') };
const fit = () => fitPicture(layout);
window.addEventListener('resize', fit);
// When the phone's keyboard opens, the picture shrinks into what it leaves and stays in view.
window.visualViewport?.addEventListener('resize', () => {
  fit();
  if (document.activeElement === typingField) byId('display').scrollIntoView({ block: 'nearest' });
});
window.matchMedia('(pointer: coarse)').addEventListener?.('change', fit);

// Every key belongs to the tutor while the text field has the keyboard, the browser's shortcuts
// too where the browser lets a page have them. The field lies over the screen: tapping the screen
// opens a phone's own keyboard.
const queue = new InputQueue();
function send(event) {
  if (audio === null && window.AudioContext) audio = new AudioContext();
  if (running) queue.push(event);
}
const modifiers = new StickyModifiers();
const typing = new TypingField(typingField, send, modifiers);
typing.attach();
const giveBackPageKeys = typing.takeKeysPressedOn(document.body);
const focusTyping = () => typingField.focus({ preventScroll: true });
// A key of the row ends what an input method is composing: that text goes first. Where the row
// shows from the start (a touch screen) it is there with the first picture, else with the page's
// text.
const buildRow = () => buildKeyRow(keyRow, modifiers, (event) => {
  typing.takeComposition();
  send(event);
}, focusTyping);
const rowAtOnce = window.matchMedia('(pointer: coarse)').matches;
if (rowAtOnce) buildRow();
typingField.addEventListener('blur', () => { focusNote.style.visibility = 'visible'; });
typingField.addEventListener('focus', () => { focusNote.style.visibility = 'hidden'; });

const showKeys = byId('show-keys');
showKeys.addEventListener('change', () => {
  document.body.classList.toggle('show-keys', showKeys.checked);
  fit();
  focusTyping();
});
fit();

const mirror = new ScreenMirror(byId('mirror'), byId('spoken'));

// The page's own text and the text field wait until the program's first picture is on the
// screen, or a moment on a slow link: laid out first, they would hold the picture back
// (index.html, "starting"). Until then the keys pressed on the page go to the program; what it
// said meanwhile is said again once a screen reader can hear it.
let pageShown = false;
function showPage() {
  if (pageShown) return;
  pageShown = true;
  document.body.classList.remove('starting');
  byId('typing-field').replaceWith(typingField);
  if (!rowAtOnce) buildRow();
  fit();
  giveBackPageKeys();
  if (running) focusTyping();
  mirror.repeatAnnouncement();
}
setTimeout(showPage, 300);

let image = null;

const tivoraPage = {
  paint(pixels, width, height, x, y, w, h) {
    if (image === null) {
      image = context.createImageData(width, height);
      // For the start-up benchmark: the first picture painted, and the frame that shows it done.
      performance.mark('tivora-first-frame');
      requestAnimationFrame(() => setTimeout(() => {
        performance.mark('tivora-frame-shown');
        showPage();
      }));
    }
    if (w === width) {
      const start = y * width * 4;
      image.data.set(pixels.subarray(start, start + h * width * 4), start);
    } else {
      for (let row = y; row < y + h; ++row) {
        const start = (row * width + x) * 4;
        image.data.set(pixels.subarray(start, start + w * 4), start);
      }
    }
    context.putImageData(image, 0, 0, x, y, w, h);
  },
  nextKey: (timeout) => queue.next(timeout),
  keyWaiting: () => queue.waiting(),
  discardKeys: () => queue.discard(),
  // A short tone of the PC speaker; the browser allows sound only after a key has been pressed.
  bell() {
    if (audio === null) return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    volume.gain.value = 0.08;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.2);
  },
  print(text) {
    paper.textContent += text;
    paper.scrollTop = paper.scrollHeight;
  },
  showText: (rows) => mirror.showText(rows),
  announce: (text) => mirror.announce(text),
};
Module.tivoraPage = tivoraPage;

byId('save').addEventListener('click', () => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([paper.textContent], { type: 'text/plain' }));
  link.download = 'printer.txt';
  link.click();
  URL.revokeObjectURL(link.href);
  focusTyping();
});

function endingInWords(status) {
  if (status === 0) return 'The program has ended normally.';
  if (status === 130) return 'The program was ended by the Break key.';
  return 'The program ended with an error report (error ' + status + ').';
}

async function startProgram() {
  running = true;
  queue.discard();
  againButton.hidden = true;
  statusLine.textContent = '';
  delete statusLine.dataset.exitStatus;
  if (pageShown) focusTyping();
  const status = await Module.ccall('tivora_run', 'number', [], [], { async: true });
  running = false;
  if (status === 1 && Module.ccall('tivora_error', 'string', [], []) !== '') {
    fail(new LoadFault(FILES.font, 'cannot be used: ' + Module.ccall('tivora_error', 'string', [], [])));
    return;
  }
  statusLine.textContent = endingInWords(status);
  statusLine.dataset.exitStatus = String(status);
  againButton.hidden = false;
}
againButton.addEventListener('click', startProgram);

// Hands the font to the program; a font it cannot read is a fault of the font file.
function loadFont(bytes) {
  const address = Module._malloc(bytes.length);
  Module.HEAPU8.set(bytes, address);
  const message = Module.ccall('tivora_load_font', 'string', ['number', 'number'], [address, bytes.length]);
  Module._free(address);
  if (message) throw new LoadFault(FILES.font, 'cannot be used: ' + message);
}

