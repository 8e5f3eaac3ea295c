// The page: runs one program of the browser build on the canvas. It hands the program the keys
// typed on the canvas and the mouse's and fingers' presses, moves and releases on it, draws what the program presents, plays its beep, offers every file it
// saves as a download (and keeps it in the page's storage), and starts it again on request.
// The program side is services/hosts/browser/browser_host.cpp; it calls the functions of
// `page` below through Module.page.
(function () {
  'use strict';

  // The PC's blink rates on a 60 Hz display: the cursor turns every 8 frames, blinking
  // characters every 16.
  const CURSOR_HALF_MS = 8000 / 60;
  const CHARACTER_HALF_MS = 16000 / 60;
  // BASIC's BEEP: 800 Hz for a quarter of a second.
  const BEEP_HZ = 800;
  const BEEP_S = 0.25;
  const STORED_FILE = 'vextra.file:';
  const KEY_BUFFER_BYTES = 64;

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const context = canvas.getContext('2d', { alpha: false });

  // What the page is doing; the tests read it too.
  const state = {
    program: null, title: null, arg: '', status: 'idle', waiting: false, presents: 0,
    firstPresentAt: null, lastPresentAt: null, keyLog: [], saves: [], beeps: 0, problem: null,
    text: () => screenText(),
    readFile: (path) => (module ? module.FS.readFile(path) : null),
    fs: () => module && module.FS,
  };
  window.vextraPage = state;

  let module = null;        // the running program's emscripten module
  let keyBuffer = 0;        // room in its memory for a key value
  let waiter = null;        // ends the program's wait for a key
  let blinks = { characters: false, cursor: false };
  let blinkTimer = 0;
  let imageData = null;
  let finalText = '';
  let audio = null;

  // ---- What the program calls -------------------------------------------------------------

  const page = {
    present(m, blinkingCharacters, cursor) {
      blinks = { characters: Boolean(blinkingCharacters), cursor: Boolean(cursor) };
      draw(m, blinkPhase(performance.now()));
      scheduleBlink();
      const now = performance.now();
      if (state.firstPresentAt === null) state.firstPresentAt = now;
      state.lastPresentAt = now;
      state.presents += 1;
    },

    // Resolves when a key comes, or after timeoutMs (negative: only a key ends it).
    waitForKey(timeoutMs) {
      offerSaved(module);
      return new Promise((resolve) => {
        let timer = 0;
        waiter = () => {
          clearTimeout(timer);
          waiter = null;
          state.waiting = false;
          resolve();
        };
        state.waiting = true;
        if (timeoutMs >= 0) timer = setTimeout(waiter, timeoutMs);
      });
    },

    beep() {
      state.beeps += 1;
      if (!audio) return;  // no key typed yet: the browser allows no sound
      if (audio.state === 'running') playTone();
      else audio.resume().then(playTone, () => {});
    },

    ended(m) {
      offerSaved(m);
      finalText = m.UTF8ToString(m._vx_page_text());
      clearTimeout(blinkTimer);
      draw(m, { characters: true, cursor: false });
      state.status = 'ended';
      module = null;
      if (waiter) waiter();
      $('note').textContent = `${state.title} has ended.`;
      // The focus stays on the canvas, where keys now do nothing: a key typed ahead must not
      // press the button.
      $('restart').hidden = false;
    },
  };

  // ---- The picture --------------------------------------------------------------------------

  function blinkPhase(now) {
    return {
      characters: Math.floor(now / CHARACTER_HALF_MS) % 2 === 0,
      cursor: Math.floor(now / CURSOR_HALF_MS) % 2 === 0,
    };
  }

  function draw(m, phase) {
    const at = m._vx_page_picture(phase.characters ? 1 : 0, phase.cursor ? 1 : 0) >>> 2;
    if (!at) return;
    const width = m.HEAP32[at];
    const height = m.HEAP32[at + 1];
    const pixels = m.HEAP32[at + 2] >>> 0;
    if (width <= 0 || height <= 0) return;
    if (canvas.width !== width || canvas.height !== height || !imageData) {
      canvas.width = width;
      canvas.height = height;
      imageData = context.createImageData(width, height);
      layout();
    }
    imageData.data.set(m.HEAPU8.subarray(pixels, pixels + width * height * 4));
    context.putImageData(imageData, 0, 0);
  }

  // A timer runs only while the screen has something that blinks, and only to its next turn.
  function scheduleBlink() {
    clearTimeout(blinkTimer);
    if (!blinks.characters && !blinks.cursor) return;
    const half = blinks.cursor ? CURSOR_HALF_MS : CHARACTER_HALF_MS;
    const now = performance.now();
    blinkTimer = setTimeout(() => {
      if (!module) return;
      draw(module, blinkPhase(performance.now()));
      scheduleBlink();
    }, half - (now % half) + 1);
  }

  // The largest 4:3 picture that fits, in whole device pixels, centred with black around it.
  function layout() {
    const box = $('screen').getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(box.width * ratio);
    const height = Math.floor(box.height * ratio);
    let shown = Math.min(height, Math.floor((width * 3) / 4));
    shown -= shown % 3;
    if (shown <= 0) return;
    canvas.style.width = `${(shown / 3) * 4 / ratio}px`;
    canvas.style.height = `${shown / ratio}px`;
  }

  function screenText() {
    if (module) return module.UTF8ToString(module._vx_page_text());
    return finalText;
  }

  // ---- Keys ----------------------------------------------------------------------------------

  function onKeyDown(event) {
    if (!module || event.isComposing) return;
    startAudio();
    const modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) |
      (event.shiftKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    module.stringToUTF8(event.key, keyBuffer, KEY_BUFFER_BYTES);
    const code = module._vx_page_key(keyBuffer, modifiers);
    if (code === -1) return;  // not a PC key: the browser has it
    event.preventDefault();
    if (code < 0) return;  // a character the PC cannot show: it beeped
    state.keyLog.push(code);
    if (state.keyLog.length > 200) state.keyLog.shift();
    if (waiter) waiter();
  }

  // ---- The mouse and touch -------------------------------------------------------------------

  // Presses, releases and moves with a button held (or a finger down), as the pixel of the
  // picture under the pointer: the canvas holds the picture at its own size and the page scales
  // it, so the pixel is the position over the canvas's shown size times its size. Outside the
  // canvas (a drag that left it) the pixel lies beyond the picture.
  let pointerButtons = 0;

  function onPointer(event) {
    if (event.type === 'pointerdown') canvas.focus();
    if (!module) return;
    // event.buttons: 1 the left button, a finger or a pen; 2 the right button.
    const buttons = event.buttons & 3;
    if (event.type === 'pointermove' && buttons === 0 && pointerButtons === 0) return;
    if (event.type === 'pointerdown') {
      startAudio();
      try {
        canvas.setPointerCapture(event.pointerId);  // the drag goes on outside the canvas
      } catch (error) {
        // a pointer the browser no longer knows: the events still come while it is over us
      }
    }
    event.preventDefault();
    pointerButtons = buttons;
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    if (module._vx_page_pointer(x, y, buttons) && waiter) waiter();
  }

  function playTone() {
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = BEEP_HZ;
    gain.gain.value = 0.08;
    tone.connect(gain).connect(audio.destination);
    const now = audio.currentTime;
    tone.start(now);
    tone.stop(now + BEEP_S);
  }

  // Browsers allow sound only after the user has done something on the page.
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) audio = new Context();
    if (audio.state === 'suspended') audio.resume();
  }

  // ---- Files ---------------------------------------------------------------------------------

  // Files that the program finished writing since it last waited for a key: file 1 either
  // renames a new file over the name typed, or rewrites the file in place and closes it. Both
  // are watched; a temporary file renamed away no longer exists when the list is read.
  const touched = new Set();

  function watchSaves(m) {
    const { FS } = m;
    const { rename, close } = FS;
    FS.rename = function (oldPath, newPath) {
      rename.call(FS, oldPath, newPath);
      try {
        touched.add(FS.lookupPath(newPath).path);
      } catch (error) {
        // the name resolves no more: nothing to offer
      }
    };
    FS.close = function (stream) {
      const written = stream && stream.path && (stream.flags & 3) !== 0;  // O_WRONLY, O_RDWR
      close.call(FS, stream);
      if (written) touched.add(stream.path);
    };
  }

  // Offers the files saved since the last wait; called whenever the program waits or ends.
  function offerSaved(m) {
    if (!m || !m.FS || touched.size === 0) return;
    const paths = [...touched];
    touched.clear();
    for (const path of paths) {
      let isFile = false;
      try {
        isFile = m.FS.isFile(m.FS.stat(path).mode);
      } catch (error) {
        // gone again (a temporary file renamed away, a save abandoned)
      }
      try {
        if (isFile) offerFile(m, path);
      } catch (error) {
        console.error(`vextra: ${path} could not be offered:`, error);
      }
    }
  }

  function offerFile(m, path) {
    const bytes = m.FS.readFile(path);
    const name = path.slice(path.lastIndexOf('/') + 1);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    let kept = true;
    try {
      localStorage.setItem(STORED_FILE + path, String.fromCharCode(...bytes));
    } catch (error) {
      kept = false;
    }
    state.saves.push({ path, bytes: bytes.length });
    $('note').textContent = `Saved ${name} (${bytes.length} bytes) as a download` +
      (kept ? ' and in this page\'s storage.' : '; the page\'s storage is not available.');
  }

  // The files saved before, back where the program wrote them, so that saving the same name
  // again replaces it as on a disk.
  function restoreFiles(m) {
    let names = [];
    try {
      names = Object.keys(localStorage).filter((key) => key.startsWith(STORED_FILE));
    } catch (error) {
      return;
    }
    for (const key of names) {
      const path = key.slice(STORED_FILE.length);
      const text = localStorage.getItem(key) ?? '';
      const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
      try {
        m.FS.writeFile(path, bytes);
      } catch (error) {
        // Its folder is gone from this build's file system: the stored copy stays as it is.
      }
    }
  }

  // ---- Starting ------------------------------------------------------------------------------

  function factoryName(program) {
    return `vextra_${program}`;
  }

  // The single file holds the programs' scripts; the site loads NAME.js, which loads NAME.wasm.
  function loadFactory(program) {
    const name = factoryName(program);
    if (typeof window[name] === 'function') return Promise.resolve(window[name]);
    if (location.protocol === 'file:') {
      return Promise.reject(new Error('Opened from disk, this page cannot load ' +
        `${program}.wasm: open vextra.html instead, or serve the folder (make web-run).`));
    }
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = `${program}.js`;
      script.onload = () => resolve(window[name]);
      script.onerror = () => reject(new Error(`${program}.js could not be loaded.`));
      document.head.appendChild(script);
    });
  }

  async function start() {
    state.status = 'loading';
    state.problem = null;
    $('restart').hidden = true;
    $('note').textContent = '';
    imageData = null;
    try {
      const factory = await loadFactory(state.program);
      state.status = 'running';
      await factory({
        arguments: state.arg === '' ? [] : [state.arg],
        page,
        preRun: [(m) => {
          module = m;
          keyBuffer = m._malloc(KEY_BUFFER_BYTES);
          // ASKDOC writes no files, so its build has no file system.
          if (m.FS) {
            restoreFiles(m);
            watchSaves(m);
          }
        }],
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => fail(`The program stopped: ${what}`),
      });
    } catch (error) {
      fail(error.message || String(error));
    }
    canvas.focus();
  }

  function fail(text) {
    state.status = 'failed';
    state.problem = text;
    module = null;
    $('note').textContent = text;
    $('restart').hidden = false;
  }

  function showPicker(problem) {
    $('picker').hidden = false;
    $('problem').textContent = problem ?? '';
    $('picker').addEventListener('submit', (event) => {
      event.preventDefault();
      location.search = window.VextraLaunch.launchSearch($('program').value, $('arg').value);
    });
    $('program').focus();
  }

  async function copyText() {
    const text = screenText();
    try {
      await navigator.clipboard.writeText(text);
    } catch (error) {
      const area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
    $('note').textContent = 'The text of the screen is on the clipboard.';
    canvas.focus();
  }

  function main() {
    const launch = window.VextraLaunch.parseLaunch(location.search);
    if (!launch.program) {
      showPicker(launch.error);
      return;
    }
    Object.assign(state, { program: launch.program, title: launch.title, arg: launch.arg });
    document.title = `${launch.title}${launch.arg ? ' ' + launch.arg : ''} - Vextra Utilities`;
    $('screen').hidden = false;
    $('bar').hidden = false;
    canvas.addEventListener('keydown', onKeyDown);
    // A click beside the picture leaves nothing focused: the next key goes to the canvas all
    // the same, and so does the focus.
    document.addEventListener('keydown', (event) => {
      if (event.target !== document.body) return;
      canvas.focus();
      onKeyDown(event);
    });
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
      canvas.addEventListener(type, onPointer);
    }
    // The right button paints: no menu over the canvas.
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    $('copy').addEventListener('click', copyText);
    $('restart').addEventListener('click', start);
    // The picture follows the room it has: the window's size, and the bar's height below it.
    if (typeof ResizeObserver === 'function') new ResizeObserver(layout).observe($('screen'));
    else window.addEventListener('resize', layout);
    layout();
    canvas.focus();
    start();
  }

  // The single file's program scripts follow this one: start once all of them are there.
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', main);
  else main();
})();
