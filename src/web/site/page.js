// The page around the tutor's WebAssembly: the canvas it paints, the keyboard events it waits
// for, the bell, the printer panel, and the start and end of each run. Everything is kept inside
// one function, since the WebAssembly's own script fills the global scope with its names; only
// Module, through which the two meet, is global.
var Module = (() => {
'use strict';

const screenCanvas = document.getElementById('screen');
const context = screenCanvas.getContext('2d');
const paper = document.getElementById('paper');
const statusLine = document.getElementById('status');
const againButton = document.getElementById('again');
const focusNote = document.getElementById('focus');

// The largest whole scale at which the picture fits the window, at least 1.
function fitScreen() {
  const room = Math.min((window.innerWidth - 320) / 720, (window.innerHeight - 180) / 400);
  const scale = Math.max(1, Math.floor(room));
  screenCanvas.style.width = 720 * scale + 'px';
  screenCanvas.style.height = 400 * scale + 'px';
}
window.addEventListener('resize', fitScreen);
fitScreen();

// Keyboard events wait here until the program asks for one; a waiting program is resumed by the
// next event or by its timeout, and by nothing else.
const keys = [];
let resumeWait = null;

const FLAG_SHIFT = 1, FLAG_CTRL = 2, FLAG_ALT = 4, FLAG_ALT_GRAPH = 8, FLAG_RELEASE = 16;

function keyEvent(event, release) {
  let flags = release ? FLAG_RELEASE : 0;
  if (event.shiftKey) flags |= FLAG_SHIFT;
  if (event.ctrlKey) flags |= FLAG_CTRL;
  if (event.altKey) flags |= FLAG_ALT;
  if (event.getModifierState && event.getModifierState('AltGraph')) flags |= FLAG_ALT_GRAPH;
  return { code: event.code, key: event.key, flags };
}

let audio = null;

function onKey(event, release) {
  // Every key belongs to the tutor while the screen has the keyboard, the browser's shortcuts too
  // where the browser lets a page have them.
  event.preventDefault();
  if (audio === null && window.AudioContext) audio = new AudioContext();
  if (!running) return;
  keys.push(keyEvent(event, release));
  if (resumeWait !== null) {
    const resume = resumeWait;
    resumeWait = null;
    resume(keys.shift());
  }
}
screenCanvas.addEventListener('keydown', (event) => onKey(event, false));
screenCanvas.addEventListener('keyup', (event) => onKey(event, true));
screenCanvas.addEventListener('blur', () => { focusNote.style.visibility = 'visible'; });
screenCanvas.addEventListener('focus', () => { focusNote.style.visibility = 'hidden'; });

let image = null;

const tivoraPage = {
  paint(pixels, width, height, x, y, w, h) {
    if (image === null) {
      image = context.createImageData(width, height);
      performance.mark('tivora-first-frame');  // for the start-up benchmark
    }
    for (let row = y; row < y + h; ++row) {
      const start = (row * width + x) * 4;
      image.data.set(pixels.subarray(start, start + w * 4), start);
    }
    context.putImageData(image, 0, 0, x, y, w, h);
  },
  nextKey(timeout) {
    if (keys.length > 0) return Promise.resolve(keys.shift());
    return new Promise((resolve) => {
      let timer = null;
      resumeWait = (event) => { if (timer !== null) clearTimeout(timer); resolve(event); };
      if (timeout >= 0) {
        timer = setTimeout(() => { resumeWait = null; resolve(null); }, timeout);
      }
    });
  },
  keyWaiting() { return keys.length > 0; },
  discardKeys() { keys.length = 0; },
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
  showText(rows) {},
  announce(text) {},
  print(text) {
    paper.textContent += text;
    paper.scrollTop = paper.scrollHeight;
  },
};

document.getElementById('save').addEventListener('click', () => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([paper.textContent], { type: 'text/plain' }));
  link.download = 'printer.txt';
  link.click();
  URL.revokeObjectURL(link.href);
  screenCanvas.focus();
});

function endingInWords(status) {
  if (status === 0) return 'The program has ended normally.';
  if (status === 130) return 'The program was ended by the Break key.';
  return 'The program ended with an error report (error ' + status + ').';
}

let running = false;

async function startProgram() {
  running = true;
  keys.length = 0;
  againButton.hidden = true;
  statusLine.textContent = '';
  delete statusLine.dataset.exitStatus;
  screenCanvas.focus();
  const status = await Module.ccall('tivora_run', 'number', [], [], { async: true });
  running = false;
  statusLine.textContent = endingInWords(status);
  statusLine.dataset.exitStatus = String(status);
  againButton.hidden = false;
}
againButton.addEventListener('click', startProgram);

async function loadFont() {
  let bytes;
  try {
    const response = await fetch('font.psf.gz');
    if (!response.ok) throw new Error(response.statusText);
    bytes = new Uint8Array(await response.arrayBuffer());
  } catch (error) {
    return 'The console font (font.psf.gz) is missing beside the page: build the site with a code ' +
      'page 437 console font (Debian: the console-data package).';
  }
  const address = Module._malloc(bytes.length);
  Module.HEAPU8.set(bytes, address);
  const message = Module.ccall('tivora_load_font', 'string', ['number', 'number'], [address, bytes.length]);
  Module._free(address);
  return message;
}

return {
  tivoraPage,
  onRuntimeInitialized() {
    loadFont().then((fontError) => {
      if (fontError) {
        statusLine.textContent = fontError;
      } else {
        startProgram();
      }
    }, (error) => {
      console.error(error);
    });
  },
};
})();
