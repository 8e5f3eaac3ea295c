// The page: runs one program of the browser build on the canvas. It hands the program the keys
// typed on the canvas and the mouse's and fingers' presses, moves and releases on it, draws what
// the program presents, plays its beep, offers every file it saves as a download (and keeps it
// in the page's storage), and starts it again on request.
//
// An ES module. `VextraPage` is the page around the programs (its elements, the sound, the
// layout); each start makes one `ProgramRun`, which holds everything of that running program
// and is the `Module.page` that services/hosts/browser/browser_host.cpp calls. `PageRecord` is
// what the page shows of itself to its tests, as `window.vextraPage`.
import { launchSearch, parseLaunch } from './launch.mjs';
import { linkedPattern } from './pattern_link.mjs';
import { Devices } from './devices.mjs';
import { CodePanels, copyToClipboard } from './code_panels.mjs';

// BASIC's BEEP: 800 Hz for a quarter of a second.
const BEEP_HZ = 800;
const BEEP_S = 0.25;
const STORED_FILE = 'vextra.file:';
const KEY_BUFFER_BYTES = 64;
const KEY_LOG_LENGTH = 200;

const $ = (id) => document.getElementById(id);

// What the page is doing, for its tests (`window.vextraPage`); one for the page, kept across
// starts again.
//   program, title, arg   the program started and its argument, from the address
//   status                'idle', 'loading', 'running', 'ended' or 'failed'
//   waiting               the program waits for a key
//   presents              pictures presented since the page opened
//   firstPresentAt, lastPresentAt   performance.now() of the first and the last of them
//   keyLog                the last PC keys handed to the program (ch + 256 * scan)
//   saves                 { path, bytes } of every file offered as a download
//   beeps                 beeps asked for, sounded or not
//   problem               why the program could not start or stopped, or null
//   text()                the text rows of the screen shown (the final one after the end)
//   readFile(path), fs()  the running program's file system, or null
export class PageRecord {
  constructor(page) {
    Object.assign(this, {
      program: null, title: null, arg: '', status: 'idle', waiting: false, presents: 0,
      firstPresentAt: null, lastPresentAt: null, keyLog: [], saves: [], beeps: 0,
      problem: null,
    });
    Object.defineProperty(this, 'page', { value: page });
  }

  text() {
    return this.page.screenText();
  }

  readFile(path) {
    const m = this.page.run?.module;
    return m ? m.FS.readFile(path) : null;
  }

  fs() {
    return this.page.run?.module?.FS ?? null;
  }
}

// One running program: its emscripten module and what the page keeps for it. The program
// calls present, waitForKey, yieldToPage, awaiting, beep and ended.
export class ProgramRun {
  constructor(page) {
    this.page = page;
    this.record = page.record;
    this.module = null;      // the emscripten module while the program runs
    this.keyBuffer = 0;      // room in its memory for a key value
    this.waiter = null;      // ends the program's wait for a key
    this.pointerButtons = 0;
    this.finalText = '';
    // Files that the program finished writing since it last waited for a key.
    this.touched = new Set();
  }

  // ---- What the program calls -------------------------------------------------------------

  // The rows firstRow .. endRow - 1 of the picture at `pixels` in the program's memory (RGBA,
  // width x height) changed: a new screen when `presented`, else a blink's turn. The program
  // draws the blinks in their phase; the page only shows what it is handed.
  present(m, pixels, width, height, firstRow, endRow, presented) {
    this.page.draw(m, pixels, width, height, firstRow, endRow);
    if (!presented) return;
    const now = performance.now();
    if (this.record.firstPresentAt === null) {
      this.record.firstPresentAt = now;
      this.page.firstFrame();
    }
    this.record.lastPresentAt = now;
    this.record.presents += 1;
  }

  // Resolves when a key comes, or after timeoutMs (negative: only a key ends it).
  waitForKey(timeoutMs) {
    this.offerSaved(this.module);
    this.page.devices.waiting(this);
    this.page.codePanels?.update(this);
    return new Promise((resolve) => {
      let timer = 0;
      this.waiter = () => {
        clearTimeout(timer);
        this.waiter = null;
        this.record.waiting = false;
        resolve();
      };
      this.record.waiting = true;
      if (timeoutMs >= 0) timer = setTimeout(this.waiter, timeoutMs);
    });
  }

  // The program works through keys typed ahead: the page takes its own events (the keys that go
  // on coming among them) and draws, before the program goes on.
  yieldToPage() {
    return new Promise((resolve) => setTimeout(resolve, 0));
  }

  // What the program waits for next (a vx::Awaiting), for the on-screen keys.
  awaiting(what) {
    this.page.devices.awaiting(what);
  }

  beep() {
    this.record.beeps += 1;
    this.page.sound.beep();
  }

  ended(m) {
    this.offerSaved(m);
    this.finalText = m.UTF8ToString(m._vx_page_text());
    this.record.status = 'ended';
    this.module = null;
    this.page.devices.waiting(this);
    this.page.codePanels?.update(this);
    if (this.waiter) this.waiter();
    this.page.showEnd(`${this.record.title} has ended.`);
  }

  screenText() {
    if (this.module) return this.module.UTF8ToString(this.module._vx_page_text());
    return this.finalText;
  }

  // ---- Keys and the pointer -----------------------------------------------------------------

  // A keydown on the page: a PC key goes to the program and is kept from the browser.
  key(event) {
    if (!this.module || event.isComposing) return;
    this.page.sound.allow();
    const modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) |
      (event.shiftKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    this.module.stringToUTF8(event.key, this.keyBuffer, KEY_BUFFER_BYTES);
    const code = this.module._vx_page_key(this.keyBuffer, modifiers);
    if (code === -1) return;  // not a PC key: the browser has it
    event.preventDefault();
    if (code < 0) return;  // a character the PC cannot show: it beeped
    const log = this.record.keyLog;
    log.push(code);
    if (log.length > KEY_LOG_LENGTH) log.shift();
    if (this.waiter) this.waiter();
  }

  // Presses, releases and moves with a button held (or a finger down), as the pixel of the
  // picture under the pointer: the canvas holds the picture at its own size and the page scales
  // it, so the pixel is the position over the canvas's shown size times its size. Outside the
  // canvas (a drag that left it) the pixel lies beyond the picture.
  pointer(event, canvas) {
    if (!this.module) return;
    // event.buttons: 1 the left button, a finger or a pen; 2 the right button; 4 the middle
    // one, which the left pressed with Alt stands for where there is none.
    const buttons = (event.buttons & 1) && event.altKey ? 4 : event.buttons & 7;
    if (event.type === 'pointermove' && buttons === 0 && this.pointerButtons === 0) return;
    if (event.type === 'pointerdown') {
      this.page.sound.allow();
      try {
        canvas.setPointerCapture(event.pointerId);  // the drag goes on outside the canvas
      } catch (error) {
        // a pointer the browser no longer knows: the events still come while it is over us
      }
    }
    event.preventDefault();
    this.pointerButtons = buttons;
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    if (this.module._vx_page_pointer(x, y, buttons) && this.waiter) this.waiter();
  }

  // ---- Files ----------------------------------------------------------------------------------

  // File 1 either renames a new file over the name typed, or rewrites the file in place and
  // closes it. Both are watched; a temporary file renamed away no longer exists when the list
  // is read.
  watchSaves(m) {
    const { FS } = m;
    const { rename, close } = FS;
    const touched = this.touched;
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
  offerSaved(m) {
    if (!m || !m.FS || this.touched.size === 0) return;
    const paths = [...this.touched];
    this.touched.clear();
    for (const path of paths) {
      let isFile = false;
      try {
        isFile = m.FS.isFile(m.FS.stat(path).mode);
      } catch (error) {
        // gone again (a temporary file renamed away, a save abandoned)
      }
      try {
        if (isFile) this.offerFile(m, path);
      } catch (error) {
        console.error(`vextra: ${path} could not be offered:`, error);
      }
    }
  }

  offerFile(m, path) {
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
    this.record.saves.push({ path, bytes: bytes.length });
    this.page.devices.saved(bytes);
    this.page.note(`Saved ${name} (${bytes.length} bytes) as a download` +
      (kept ? ' and in this page\'s storage.' : '; the page\'s storage is not available.'));
  }

  // The files saved before, as { path, bytes }. The first look into the page's storage takes
  // a while, so it is done while the program's script loads.
  static storedFiles() {
    let names = [];
    try {
      names = Object.keys(localStorage).filter((key) => key.startsWith(STORED_FILE));
    } catch (error) {
      return [];
    }
    return names.map((key) => {
      const text = localStorage.getItem(key) ?? '';
      return { path: key.slice(STORED_FILE.length),
        bytes: Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff) };
    });
  }

  // The files saved before, back where the program wrote them, so that saving the same name
  // again replaces it as on a disk.
  static restoreFiles(m, files) {
    for (const { path, bytes } of files) {
      try {
        m.FS.writeFile(path, bytes);
      } catch (error) {
        // Its folder is gone from this build's file system: the stored copy stays as it is.
      }
    }
  }

  // ---- Starting -------------------------------------------------------------------------------

  // Loads the program and runs it until it first waits; the record says how it went.
  async start() {
    const record = this.record;
    try {
      const loading = loadFactory(record.program);
      const stored = ProgramRun.storedFiles();
      const factory = await loading;
      record.status = 'running';
      await factory({
        arguments: record.arg === '' ? [] : [record.arg],
        page: this,
        preRun: [(m) => {
          this.module = m;
          this.keyBuffer = m._malloc(KEY_BUFFER_BYTES);
          // ASKDOC writes no files, so its build has no file system.
          if (m.FS) {
            ProgramRun.restoreFiles(m, stored);
            this.page.devices.writeFiles(m);
            this.watchSaves(m);
          }
        }],
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => this.fail(`The program stopped: ${what}`),
      });
    } catch (error) {
      this.fail(error.message || String(error));
    }
  }

  fail(text) {
    this.record.status = 'failed';
    this.record.problem = text;
    this.module = null;
    this.page.showEnd(text);
  }
}

// The program's factory as the page starts it, (options) => a promise of the module once the
// program runs, rejected when the program cannot load: its script and its WebAssembly
// come from the page's start (start.js), which began loading and compiling them while the page
// was read, and compiles each program once.
function loadFactory(program) {
  const start = window.vextraStart;
  return start.factory(program).then((factory) => (options) => new Promise((resolve, reject) => {
    factory({
      ...options,
      instantiateWasm(imports, receive) {
        const instance = start.instanceNow(program, imports);
        if (instance) receive(instance);
        else start.instantiate(program, imports).then((later) => receive(later), reject);
        return {};
      },
    }).then(resolve, reject);
  }));
}

// The beep, through Web Audio. Browsers allow sound only after the user has done something on
// the page, so the context is made at the first key or press. It runs only while a tone plays:
// a running context costs the browser a few per cent of a core all the time, and resuming it
// for a beep takes well under a frame.
class Sound {
  constructor() {
    this.audio = null;
    this.playing = 0;  // tones asked for and not yet ended
    this.suspending = null;  // the suspension under way
  }

  allow() {
    if (this.audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.audio = new Context();
    // A new context may start running only a moment after it is made.
    this.audio.onstatechange = () => this.rest();
    this.rest();
  }

  beep() {
    const audio = this.audio;
    if (!audio) return;  // no key typed yet: the browser allows no sound
    this.playing += 1;
    if (audio.state === 'running' && !this.suspending) {
      this.tone();
      return;
    }
    (this.suspending ?? Promise.resolve()).then(() => audio.resume())
      .then(() => this.tone(), () => this.ended());
  }

  tone() {
    const audio = this.audio;
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = BEEP_HZ;
    gain.gain.value = 0.08;
    tone.connect(gain).connect(audio.destination);
    tone.onended = () => {
      tone.disconnect();
      gain.disconnect();
      this.ended();
    };
    const now = audio.currentTime;
    tone.start(now);
    tone.stop(now + BEEP_S);
  }

  ended() {
    this.playing = Math.max(0, this.playing - 1);
    this.rest();
  }

  // Suspends the context while no tone plays.
  rest() {
    if (this.playing > 0 || this.suspending || this.audio.state !== 'running') return;
    const done = () => {
      this.suspending = null;
    };
    this.suspending = this.audio.suspend().then(done, done);
  }
}

// The page around the programs: its elements, the picture's layout, the sound, and the program
// running now.
export class VextraPage {
  constructor() {
    this.canvas = $('canvas');
    this.context = this.canvas.getContext('2d', { alpha: false });
    this.drawn = false;        // the canvas holds a picture of the program running now
    this.layoutAsked = false;  // a layout waits for the next animation frame
    this.waitingForFirstFrame = [];
    this.sound = new Sound();
    this.record = new PageRecord(this);
    this.run = null;
    this.devices = new Devices(this);
    this.codePanels = null;
  }

  loadProgram(program) {
    return loadFactory(program);
  }

  // ---- The picture ------------------------------------------------------------------------

  // Copies the rows that changed into the canvas, straight from the program's memory; a canvas
  // of another size takes all of them, and the picture is laid out again before it is shown.
  draw(m, pixels, width, height, firstRow, endRow) {
    if (width <= 0 || height <= 0) return;
    const canvas = this.canvas;
    if (canvas.width !== width || canvas.height !== height || !this.drawn) {
      canvas.width = width;
      canvas.height = height;
      this.drawn = true;
      this.layoutSoon();
      firstRow = 0;
      endRow = height;
    }
    if (endRow <= firstRow) return;
    const image = new ImageData(
      new Uint8ClampedArray(m.HEAPU8.buffer, pixels >>> 0, width * height * 4), width, height);
    this.context.putImageData(image, 0, 0, 0, firstRow, width, endRow - firstRow);
    // A layout to come draws the whole picture.
    if (!this.layoutAsked) this.devices.picture(firstRow, endRow);
  }

  // The picture at whole device pixels, centred with black around it (devices.mjs).
  layout() {
    this.layoutAsked = false;
    this.devices.layout();
  }

  // The layout in the next animation frame, before the page is drawn: the picture shows in the
  // same frame as a layout at once would show it, and the first frame of a program does not
  // wait for the first layout of the page.
  layoutSoon() {
    if (this.layoutAsked) return;
    this.layoutAsked = true;
    requestAnimationFrame(() => {
      if (this.layoutAsked) this.layout();
    });
  }

  screenText() {
    return this.run ? this.run.screenText() : '';
  }

  // ---- The bar --------------------------------------------------------------------------------

  note(text) {
    $('note').textContent = text;
  }

  // The program ended or could not run: the note says so and "Start again" shows. The focus
  // stays on the canvas, where keys now do nothing: a key typed ahead must not press the
  // button.
  showEnd(text) {
    this.note(text);
    $('restart').hidden = false;
  }

  async copyText() {
    await copyToClipboard(this.screenText());
    this.note('The text of the screen is on the clipboard.');
    this.canvas.focus();
  }

  // ---- Starting -------------------------------------------------------------------------------

  async start() {
    this.record.status = 'loading';
    this.record.problem = null;
    $('restart').hidden = true;
    this.note('');
    this.drawn = false;
    this.run = new ProgramRun(this);
    await this.run.start();
    // A program that showed nothing (it could not start) has the picture laid out all the same.
    if (!this.drawn) this.layout();
    this.canvas.focus();
  }

  showPicker(problem) {
    $('picker').hidden = false;
    $('problem').textContent = problem ?? '';
    this.devices.showPicker();
    $('picker').addEventListener('submit', (event) => {
      event.preventDefault();
      location.search = launchSearch($('program').value, $('arg').value);
    });
    $('program').focus();
  }

  // Starts the program that the address names, or shows the picker.
  open(search) {
    const launch = parseLaunch(search);
    const linked = launch.program ? linkedPattern(search, launch) : null;
    if (!launch.program || linked.error) {
      this.showPicker(launch.error ?? linked?.error);
      return;
    }
    Object.assign(this.record, { program: launch.program, title: launch.title, arg: linked.arg });
    document.title = `${launch.title}${launch.arg ? ' ' + launch.arg : ''} - Vextra Utilities`;
    $('screen').hidden = false;
    $('bar').hidden = false;
    this.devices.showProgram(this.record, linked.files);
    const canvas = this.canvas;
    const onKeyDown = (event) => this.run?.key(event);
    canvas.addEventListener('keydown', onKeyDown);
    // A click beside the picture leaves nothing focused: the next key goes to the canvas all
    // the same, and so does the focus.
    document.addEventListener('keydown', (event) => {
      if (event.target !== document.body) return;
      canvas.focus();
      onKeyDown(event);
    });
    const onPointer = (event) => {
      if (event.type === 'pointerdown') canvas.focus();
      this.run?.pointer(event, canvas);
    };
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
      canvas.addEventListener(type, onPointer);
    }
    // The right button paints: no menu over the canvas.
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    $('copy').addEventListener('click', () => this.copyText());
    $('restart').addEventListener('click', () => this.start());
    // The picture follows the room it has: the window's size, and the bar's height below it.
    // It is laid out first when the program's first picture comes; the canvas takes the focus
    // once the program runs.
    const layout = () => {
      if (this.drawn) this.layout();
    };
    if (typeof ResizeObserver === 'function') new ResizeObserver(layout).observe($('screen'));
    else window.addEventListener('resize', layout);
    this.start();
    // The editors' code screen, its exports and check: the panels show only on the code
    // screen, so they are made after the program's first frame.
    if (launch.program !== 'askdoc') {
      this.afterFirstFrame(() => {
        this.codePanels = new CodePanels($('code-panels'), this);
        if (this.run) this.codePanels.update(this.run);
      });
    }
  }

  // What can wait until the program's first frame is shown: done in a task of its own after
  // the first picture (or at once after it).
  afterFirstFrame(task) {
    if (this.record.firstPresentAt === null) this.waitingForFirstFrame.push(task);
    else setTimeout(task, 0);
  }

  firstFrame() {
    const tasks = this.waitingForFirstFrame.splice(0);
    if (tasks.length > 0) setTimeout(() => tasks.forEach((task) => task()), 0);
  }
}

// The page's script runs as it is read, at the end of the page's own elements and before the
// single file's programs, which the page waits for (start.js).
const vextraPage = new VextraPage();
window.vextraPage = vextraPage.record;
vextraPage.open(location.search);
