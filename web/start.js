// The programs' start, a classic script in the head of the page: the program that the address
// names begins to load and its WebAssembly to compile at once, while the rest of the page is
// read and set up. `window.vextraStart` keeps each program's factory and its compiled
// WebAssembly, so that a start again and the gallery's thumbnails compile nothing twice:
//   factory(name)             a promise of the program's factory, vextra_NAME
//   instantiate(name, imports) a promise of a new instance of its compiled WebAssembly
// The site has NAME.js and NAME.wasm (compiled as it arrives); the single file keeps each
// program's script (`<script type="text/x-vextra-program" id="vextra-program-NAME">`) and its
// WebAssembly (`<script type="text/x-vextra-wasm" id="vextra-wasm-NAME">`) gzipped, in base64,
// which the browser itself decodes (a data: address) and unpacks (DecompressionStream) as it
// compiles them: the page runs only the program started, so the browser compiles no other.
(() => {
  const factories = new Map();
  const modules = new Map();
  const fromDisk = location.protocol === 'file:';
  const kept = (kind, name) => document.getElementById(`vextra-${kind}-${name}`);

  const loadFailure = (file) => new Error(fromDisk
    ? `Opened from disk, this page cannot load ${file}: open vextra.html instead, or serve ` +
      'the folder (make web-run).'
    : `${file} could not be loaded.`);

  function factory(name) {
    if (!factories.has(name)) factories.set(name, loadScript(name));
    return factories.get(name);
  }

  function loadScript(name) {
    const global = `vextra_${name}`;
    if (typeof window[global] === 'function') return Promise.resolve(window[global]);
    const packedScript = kept('program', name);
    if (packedScript) {
      return unpacked(packedScript, 'text/javascript').then((response) => response.text())
        .then((text) => {
          (0, eval)(text);  // global code: it defines the factory
          if (typeof window[global] === 'function') return window[global];
          throw loadFailure(`${name}.js`);
        });
    }
    if (fromDisk) return Promise.reject(loadFailure(`${name}.wasm`));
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
      const module = compile(name);
      module.catch(() => {});  // reported to whoever instantiates it
      modules.set(name, module);
    }
    return modules.get(name);
  }

  // Compiled while it arrives where the browser can (a server that gives the type
  // application/wasm, or the single file's unpacked bytes); else from its bytes.
  function compile(name) {
    const packedWasm = kept('wasm', name);
    if (packedWasm) {
      const get = () => unpacked(packedWasm, 'application/wasm');
      const fromBytes = () => get().then((response) => response.arrayBuffer())
        .then((bytes) => WebAssembly.compile(bytes));
      if (typeof WebAssembly.compileStreaming !== 'function') return fromBytes();
      return WebAssembly.compileStreaming(get()).catch(fromBytes);
    }
    if (fromDisk) return Promise.reject(loadFailure(`${name}.wasm`));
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

  // A file of the single file: gzipped, in base64, in the element; a Response of its bytes with
  // the type given.
  function unpacked(element, type) {
    if (typeof DecompressionStream !== 'function') {
      return Promise.reject(new Error('This browser cannot unpack the programs of vextra.html: ' +
        'open it in a newer browser, or serve the folder (make web-run).'));
    }
    const text = element.textContent.trim();
    const gzipped = fetch(`data:application/gzip;base64,${text}`)
      .then((response) => response.body, () => new Blob([decoded(text)]).stream());
    return gzipped.then((body) => new Response(body.pipeThrough(new DecompressionStream('gzip')),
      { headers: { 'Content-Type': type } }));
  }

  // The base64 by hand, for a browser that fetches no data: address.
  function decoded(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i += 1) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function instantiate(name, imports) {
    return compiled(name).then((module) => WebAssembly.instantiate(module, imports));
  }

  // The program of the address, at once: its WebAssembly first, which compiles beside the
  // page's own work. The single file's programs come later in the page, which begins once it
  // holds them.
  function begin() {
    const name = (new URLSearchParams(location.search).get('program') ?? '').trim().toLowerCase();
    if (!/^[a-z0-9]+$/.test(name)) return;
    compiled(name);
    factory(name).catch(() => {});  // the page reports it when it starts the program
  }

  window.vextraStart = { factory, instantiate, begin };
  if (!fromDisk) begin();
})();
