// What the page adds around the program for every device: the picture at whole device pixels
// (scale.mjs), the on-screen keys (keybar.mjs), the text of the screen for screen readers,
// opening a pattern file from the device (the file input, or a file dropped on the page), the
// link that carries the pattern (pattern_link.mjs), the way back to the picker and its gallery
// (gallery.mjs).
import { pictureScale } from './scale.mjs';
import { AWAITING, KeyBar } from './keybar.mjs';
import { argumentMode, codeFromScreen, patternLink } from './pattern_link.mjs';
import { showGallery } from './gallery.mjs';

// Files opened from the device, in the tab's session storage until the program starts on them
// (the page loads again for it), by name.
const OPENED_FILE = 'vextra.open:';
// The editors read at most 1 MiB of a pattern file.
const MAX_OPENED_BYTES = 1 << 20;
const PROGRAM_HOME = '/home/web_user/';
// The mode an editor opens a file in when none was typed.
const DEFAULT_MODES = { tile16: '9', tile4: '2' };
// How many prescaled rows beyond its own the smooth step's filter may read, with room to spare.
const SMOOTH_REACH = 3;

const byId = (id) => document.getElementById(id);

// Shows or hides an element. Setting `hidden` to the value it has still costs the page a style
// pass, and the waits of a blinking grid come three times a second: only a change is written.
export function setHidden(element, hidden) {
  if (element.hidden !== hidden) element.hidden = hidden;
}

// Bytes as a string of one character per byte, and back (what the page's storage holds).
export function bytesToLatin1(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  }
  return text;
}

function latin1ToBytes(text) {
  return Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
}

// The address of this page without its query: what links to the page start from.
function pageBase() {
  return location.href.split(/[?#]/)[0];
}

export class Devices {
  constructor(page, launch) {
    this.page = page;
    this.launch = launch;      // { program, mode, files } once a program runs
    this.view = byId('view');
    this.viewContext = this.view.getContext('2d', { alpha: false });
    this.prescaled = null;     // the frame scaled by whole numbers, for the smooth step
    this.fit = null;
    this.keyBar = null;
    this.spokenText = null;
    this.code = null;          // the code screen's lines as a file, when it shows
    this.lastSaved = null;     // the bytes of the last file saved
    // For the tests: pictures drawn since the page opened (a burst of keys gives few).
    page.record.pictures = 0;
    // A phone or tablet: its pointer is a finger, or nothing hovers.
    const touch = (query) => typeof matchMedia === 'function' && matchMedia(query).matches;
    this.keysWanted = touch('(pointer: coarse)') || touch('(hover: none)');
  }

  // ---- Starting ----------------------------------------------------------------------------

  // The program runs: the controls around it. files are put into its file system at start.
  showProgram(record, files) {
    const editor = record.program !== 'askdoc';
    this.program = record.program;
    this.mode = argumentMode(record.arg) || DEFAULT_MODES[record.program];
    this.files = files;
    byId('top').hidden = false;
    byId('programs').href = pageBase();
    byId('open-label').hidden = !editor;
    this.keyBar = new KeyBar(byId('keys'), {
      program: record.program,
      send: (value, modifiers) => this.sendKey(value, modifiers),
      pressed: () => this.page.canvas.focus({ preventScroll: true }),
    });
    if (editor) this.keyBar.fillToolbar(byId('tools'));
    // ASKDOC waits for nothing but the pager's keys.
    this.keyBar.show(editor ? 'any_key' : 'pager');
    this.showKeys(this.keysWanted);
    byId('keys-toggle').addEventListener('click', () => this.showKeys(byId('keys').hidden));
    byId('share').addEventListener('click', () => this.share());
    // ASKDOC opens no pattern: no file input there, and a file dropped on it is the browser's.
    if (editor) {
      this.acceptFiles(byId('open-file'), () => ({ program: this.program, mode: this.mode }));
    }
  }

  showKeys(shown) {
    byId('keys').hidden = !shown;
    if (shown) this.keyBar?.reveal();
    byId('keys-toggle').setAttribute('aria-pressed', String(shown));
    this.showTools();
  }

  // The tool bar shows while an editor's grid waits, unless the key bar (which holds the same
  // tools) is shown.
  showTools() {
    byId('tools').hidden = !(this.keyBar?.awaiting === 'grid' && byId('keys').hidden);
  }

  showPicker() {
    showGallery(byId('gallery'), pageBase(), (program) => this.page.loadProgram(program));
    this.acceptFiles(byId('picker-open'), () => {
      const program = byId('program').value === 'tile4' ? 'tile4' : 'tile16';
      return { program, mode: argumentMode(byId('arg').value) || DEFAULT_MODES[program] };
    });
  }

  // The files of the start (the link's pattern) and those opened from the device, into the
  // program's file system, over any saved copy of the same name.
  writeFiles(m) {
    if (!m.FS) return;
    const write = (name, bytes) => {
      try {
        m.FS.writeFile(PROGRAM_HOME + name, bytes);
      } catch (error) {
        console.error(`vextra: ${name} could not be written:`, error);
      }
    };
    try {
      for (const key of Object.keys(sessionStorage)) {
        if (key.startsWith(OPENED_FILE)) {
          write(key.slice(OPENED_FILE.length), latin1ToBytes(sessionStorage.getItem(key) ?? ''));
        }
      }
    } catch (error) {
      // no session storage: only the link's files
    }
    for (const { name, bytes } of this.files ?? []) write(name, bytes);
  }

  // ---- Opening a file from the device --------------------------------------------------------

  // A file chosen in input, or dropped anywhere on the page, opens in the editor and mode that
  // target() gives: the page starts `EDITOR MODE NAME` with the file under its own name.
  acceptFiles(input, target) {
    input.addEventListener('change', () => {
      if (input.files.length > 0) this.openFile(input.files[0], target());
    });
    if (this.dropping) return;
    this.dropping = true;
    document.addEventListener('dragover', (event) => {
      if ([...(event.dataTransfer?.types ?? [])].includes('Files')) event.preventDefault();
    });
    document.addEventListener('drop', (event) => {
      const file = event.dataTransfer?.files?.[0];
      if (!file) return;
      event.preventDefault();
      this.openFile(file, target());
    });
  }

  async openFile(file, { program, mode }) {
    const problem = (text) => this.problem(text);
    if (file.size > MAX_OPENED_BYTES) {
      problem(`${file.name}: the file is larger than a pattern file can be (1 MiB).`);
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      problem(`${file.name}: the file cannot be read.`);
      return;
    }
    try {
      for (const key of Object.keys(sessionStorage)) {
        if (key.startsWith(OPENED_FILE)) sessionStorage.removeItem(key);
      }
      sessionStorage.setItem(OPENED_FILE + file.name, bytesToLatin1(bytes));
    } catch (error) {
      problem(`${file.name}: the page's storage cannot hold the file.`);
      return;
    }
    const params = new URLSearchParams({ program, arg: `${mode} ${file.name}` });
    location.search = `?${params.toString().replace(/\+/g, '%20')}`;
  }

  problem(text) {
    if (!byId('picker').hidden) byId('problem').textContent = text;
    else this.page.note(text);
  }

  // ---- Keys ----------------------------------------------------------------------------------

  // The program says what it waits for (the number of a vx::Awaiting).
  awaiting(what) {
    this.keyBar?.show(AWAITING[what] ?? 'any_key');
    this.showTools();
  }

  // An on-screen key reaches the program as the same key event of a keyboard would.
  sendKey(value, modifiers) {
    this.page.run?.key({
      key: value, isComposing: false, ctrlKey: (modifiers & 1) !== 0,
      altKey: (modifiers & 2) !== 0, shiftKey: (modifiers & 4) !== 0, metaKey: false,
      preventDefault() {},
    });
  }

  // ---- What the screen says ------------------------------------------------------------------

  // The program waits: the text of its screen goes to the live region when it changed, and the
  // share link is offered where there is a pattern to share.
  waiting(run) {
    const text = run.screenText();
    if (text !== this.spokenText) {
      this.spokenText = text;
      byId('spoken').textContent = text;
      this.code = this.program === 'askdoc' ? null : codeFromScreen(text);
    }
    setHidden(byId('share'), !(this.code || this.lastSaved));
  }

  saved(bytes) {
    this.lastSaved = bytes;
    byId('share').hidden = false;
  }

  async share() {
    const bytes = this.code ?? this.lastSaved;
    if (!bytes) return;
    const link = patternLink(pageBase(), this.program, this.mode, bytes);
    const shown = byId('link');
    shown.value = link;
    shown.hidden = false;
    try {
      await navigator.clipboard.writeText(link);
      this.page.note('The link to the pattern is on the clipboard and below.');
    } catch (error) {
      shown.select();
      const copied = document.execCommand('copy');
      this.page.note(copied ? 'The link to the pattern is on the clipboard and below.'
        : 'The link to the pattern is below: copy it from there.');
    }
  }

  // ---- The picture ---------------------------------------------------------------------------

  // The room for the picture changed: the stage takes the scale's size at whole device pixels,
  // centred in the room, and the picture is drawn again.
  layout() {
    const canvas = this.page.canvas;
    const room = byId('screen').getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const fit = pictureScale(canvas.width, canvas.height, Math.floor(room.width * ratio),
      Math.floor(room.height * ratio));
    if (!fit) return;
    this.fit = fit;
    // The stage's corner on a device pixel of the viewport, so that no pixel is split.
    const left = Math.round(room.left * ratio + (room.width * ratio - fit.width) / 2);
    const top = Math.round(room.top * ratio + (room.height * ratio - fit.height) / 2);
    const stage = byId('stage');
    stage.style.left = `${left / ratio - room.left}px`;
    stage.style.top = `${top / ratio - room.top}px`;
    stage.style.width = `${fit.width / ratio}px`;
    stage.style.height = `${fit.height / ratio}px`;
    if (this.view.width !== fit.width || this.view.height !== fit.height) {
      this.view.width = fit.width;
      this.view.height = fit.height;
    }
    this.picture();
  }

  // Draws the frame on the canvas onto the picture shown: by whole numbers straight, or by
  // whole numbers and then smoothly (scale.mjs). Only the frame's rows firstRow .. endRow - 1
  // are drawn again (all of them when not given): a blink turns a few rows.
  picture(firstRow = 0, endRow = this.page.canvas.height) {
    const fit = this.fit;
    const canvas = this.page.canvas;
    this.page.record.pictures += 1;
    if (!fit) return;
    const first = Math.max(0, firstRow);
    const rows = Math.min(endRow, canvas.height) - first;
    if (rows <= 0) return;
    const context = this.viewContext;
    if (fit.exact) {
      context.imageSmoothingEnabled = false;
      context.drawImage(canvas, 0, first, canvas.width, rows, 0, first * fit.down,
        fit.width, rows * fit.down);
      return;
    }
    const width = canvas.width * fit.across;
    const height = canvas.height * fit.down;
    let whole = first === 0 && rows === canvas.height;
    if (!this.prescaled || this.prescaled.width !== width || this.prescaled.height !== height) {
      this.prescaled = document.createElement('canvas');
      this.prescaled.width = width;
      this.prescaled.height = height;
      whole = true;
    }
    const pre = this.prescaled.getContext('2d', { alpha: false });
    pre.imageSmoothingEnabled = false;
    if (whole) {
      pre.drawImage(canvas, 0, 0, width, height);
    } else {
      pre.drawImage(canvas, 0, first, canvas.width, rows, 0, first * fit.down, width,
        rows * fit.down);
    }
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    if (whole) {
      context.drawImage(this.prescaled, 0, 0, fit.width, fit.height);
      return;
    }
    // The smooth step draws the whole prescaled picture again, clipped to the band of the
    // picture's rows that the changed rows reach: each shown pixel is computed as in the
    // whole drawing, and the filter reads at most two prescaled rows beyond its own on
    // either side (three kept, and a device pixel more for the rounding).
    const down = fit.height / height;
    const top = Math.max(0, Math.floor((first * fit.down - SMOOTH_REACH) * down) - 1);
    const bottom = Math.min(fit.height,
      Math.ceil(((first + rows) * fit.down + SMOOTH_REACH) * down) + 1);
    context.save();
    context.beginPath();
    context.rect(0, top, fit.width, bottom - top);
    context.clip();
    context.drawImage(this.prescaled, 0, 0, fit.width, fit.height);
    context.restore();
  }
}
