// The programs' start, a classic script in the head of the page: the program that the address
// names begins to load and its WebAssembly to compile at once, while the rest of the page is
// read and set up. `window.vextraStart` keeps each program's factory and its compiled
// WebAssembly, so that a start again and the gallery's thumbnails compile nothing twice:
//   factory(name)              a promise of the program's factory, vextra_NAME
//   instantiate(name, imports) a promise of a new instance of its compiled WebAssembly
//   instanceNow(name, imports) a new instance at once, or null while it is not compiled
// The site has NAME.js and NAME.wasm (compiled as it arrives). The single file (this script's
// data-programs="inline") holds each program's script as text
// (`<script type="text/x-vextra-program" id="vextra-program-NAME">`), run only for the program
// started, so that the browser compiles no other, and its WebAssembly in base64
// (`<script type="text/x-vextra-wasm" id="vextra-wasm-NAME">`), followed by
// `vextraStart.arrived(NAME)`; the program of the address is compiled there and then, while the
// browser reads the rest of the page.
(() => {
  const inline = document.currentScript?.dataset.programs === 'inline';
  const fromDisk = location.protocol === 'file:';
  const factories = new Map();
  const modules = new Map();
  const ready = new Map();  // the modules compiled by now
  const arrivals = new Map();  // the single file: name -> its elements are read
  const kept = (kind, name) => document.getElementById(`vextra-${kind}-${name}`);

  const loadFailure = (file) => new Error(fromDisk
    ? `Opened from disk, this page cannot load ${file}: open vextra.html instead, or serve ` +
      'the folder (make web-run).'
    : `${file} could not be loaded.`);

  // The single file's elements of the program, once the browser has read them (or the whole
  // page, for a name that has none).
  function arrival(name) {
    if (!inline) return Promise.resolve();
    if (!arrivals.has(name)) {
      let done;
      const read = new Promise((resolve) => {
        done = resolve;
      });
      read.done = done;
      if (document.readyState !== 'loading') done();
      else document.addEventListener('DOMContentLoaded', () => done());
      arrivals.set(name, read);
    }
    return arrivals.get(name);
  }

  function arrived(name) {
    arrival(name).done();
    if (name === addressProgram()) begin();
  }

  function factory(name) {
    if (!factories.has(name)) factories.set(name, arrival(name).then(() => loadScript(name)));
    return factories.get(name);
  }

  function loadScript(name) {
    const global = `vextra_${name}`;
    if (typeof window[global] === 'function') return window[global];
    const keptScript = kept('program', name);
    if (keptScript) {
      (0, eval)(keptScript.textContent);  // global code: it defines the factory
      if (typeof window[global] === 'function') return window[global];
      throw loadFailure(`${name}.js`);
    }
    if (fromDisk) throw loadFailure(`${name}.wasm`);
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = `${name}.js`;
      script.onload = () => {
        if (typeof window[global] === 'function') resolve(window[global]);
        else reject(loadFailure(`${name}.js`));
      };
      script.onerror = () => reject(loadFailure(`${name}.js`));
      document.head.appendChild(script);
    });
  }

  function compiled(name) {
    if (!modules.has(name)) {
      const module = arrival(name).then(() => compile(name));
      module.then((done) => ready.set(name, done), () => {});  // failures go to instantiate
      modules.set(name, module);
    }
    return modules.get(name);
  }

  // The single file's WebAssembly is compiled at once, from its base64 (the browser's own
  // decoder where it has one): the program can then start within the page's own start. The
  // site's is compiled while it arrives where the server gives it as application/wasm, else from
  // its bytes.
  function compile(name) {
    const keptWasm = kept('wasm', name);
    if (keptWasm) {
      const bytes = () => decoded(keptWasm.textContent.trim());
      try {
        return new WebAssembly.Module(bytes());
      } catch (error) {
        return WebAssembly.compile(bytes());  // a browser that compiles so much only apart
      }
    }
    if (fromDisk) throw loadFailure(`${name}.wasm`);
    const get = () => fetch(`${name}.wasm`, { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw loadFailure(`${name}.wasm`);
      return response;
    }, () => {
      throw loadFailure(`${name}.wasm`);
    });
    const fromBytes = () => get().then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes));
    if (typeof WebAssembly.compileStreaming !== 'function') return fromBytes();
    return WebAssembly.compileStreaming(get()).catch(fromBytes);
  }

  function decoded(base64) {
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i += 1) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function instantiate(name, imports) {
    return compiled(name).then((module) => WebAssembly.instantiate(module, imports));
  }

  // A new instance at once when the program is compiled by now (else null): the program then
  // runs within the page's own start, before the browser first lays the page out and draws it.
  function instanceNow(name, imports) {
    const module = ready.get(name);
    return module ? new WebAssembly.Instance(module, imports) : null;
  }

  function addressProgram() {
    return (new URLSearchParams(location.search).get('program') ?? '').trim().toLowerCase();
  }

  // The program of the address: its WebAssembly first, which compiles beside the page's own
  // work. (The page checks the name; one it does not know loads nothing useful.)
  function begin() {
    const name = addressProgram();
    if (!/^[a-z0-9]+$/.test(name)) return;
    compiled(name);
    factory(name).catch(() => {});  // the page reports it when it starts the program
  }

  window.vextraStart = { factory, instantiate, instanceNow, arrived };
  if (!inline) begin();
})();
