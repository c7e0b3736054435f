// Loading the program and its font, both fetched at once from the start (index.html starts them
// as it is parsed, compiling the program and reading the font as they arrive), and what the page
// says when one of them fails: a message in place of the screen naming the file and why, and a
// button that tries again. A missing, cut-off or damaged file never leaves a blank screen.

export const FILES = {
  script: { name: 'tivora.js', what: "The program's script" },
  program: { name: 'tivora.wasm', what: 'The program' },
  font: { name: 'font.psf', what: 'The console font' },
};

export class LoadFault extends Error {
  constructor(file, reason) {
    super(file.what + ' (' + file.name + ') ' + reason);
    this.file = file;
  }
}

// Why a fetch failed, in words.
function failure(response) {
  if (response.status === 404) return 'is missing beside the page (404 Not Found).';
  return 'could not be loaded (HTTP ' + response.status + (response.statusText ? ' ' + response.statusText : '') + ').';
}

// The response of the file's fetch, `started` or a new one.
async function fetched(file, started) {
  let response;
  try {
    response = await (started ?? fetch(file.name));
  } catch (error) {
    throw new LoadFault(file, 'could not be loaded: there is no network, or the server did not answer.');
  }
  if (!response.ok) throw new LoadFault(file, failure(response));
  return response;
}

// Takes over the downloads index.html started ({ program, font, fontBytes, compiling }: the
// promises of the fetches, of the font's bytes and of the compilation), or starts them; each
// promise rejects with a LoadFault.
export function startDownloads(started = {}) {
  const program = fetched(FILES.program, started.program);
  const font = fetched(FILES.font, started.font).then(async (response) => {
    try {
      return new Uint8Array(await (started.fontBytes ?? response.arrayBuffer()));
    } catch (error) {
      throw new LoadFault(FILES.font, 'was cut off while loading.');
    }
  });
  program.catch(() => {});
  font.catch(() => {});
  return { program, font, compiling: started.compiling };
}

const isWasm = (response) =>
  (response.headers.get('Content-Type') ?? '').split(';')[0].trim().toLowerCase() === 'application/wasm';

// Compiles the program as it downloads, streaming where the server names its type (`compiling`,
// the compilation already going on, if any: where the type is another, it fails and leaves the
// response unread, to be compiled whole); the compiled module waits for the program's script to
// instantiate it.
export function compile(download, compiling) {
  const compiled = download.then(async (response) => {
    try {
      if (compiling) {
        try {
          return await compiling;
        } catch (error) {
          if (response.bodyUsed) throw error;
        }
      } else if (WebAssembly.compileStreaming && isWasm(response)) {
        return await WebAssembly.compileStreaming(response);
      }
      return await WebAssembly.compile(await response.arrayBuffer());
    } catch (error) {
      throw new LoadFault(FILES.program, 'is damaged or cut off: ' + error.message);
    }
  });
  compiled.catch(() => {});
  return compiled;
}

// Shows the message over the screen and the button that loads the page again.
export function showFault(elements, message) {
  elements.faultText.textContent = message;
  elements.fault.hidden = false;
  elements.status.textContent = message;
  elements.status.dataset.fault = message;
}
