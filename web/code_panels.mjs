// What the page offers on an editor's code screen: "Copy code" (the code lines alone),
// "Download PNG" (the tile as `--export png` pictures it), the Export panel (the formats and
// options of `--export`) and the Check panel (the table of `--check`). The program itself makes
// all of it: the editor's command line runs over the code that its code screen shows
// (vx_page_export, editor/page_entry.cpp) with the options as a user types them after the
// program's name, and the page shows what the command line would write, or its one-line error.
import { setHidden } from './devices.mjs';

const element = (tag, props = {}, ...children) => {
  const e = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (key.startsWith('aria-') || key === 'role' || key === 'for') e.setAttribute(key, value);
    else e[key] = value;
  }
  e.append(...children);
  return e;
};

function latin1(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  }
  return text;
}

// Offers bytes as a download under a name.
function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// RGB pixels as a PNG file, through a canvas (the page's build has no PNG writer).
function encodePng(width, height, rgb) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const image = context.createImageData(width, height);
  const rgba = image.data;
  for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
    rgba[j] = rgb[i];
    rgba[j + 1] = rgb[i + 1];
    rgba[j + 2] = rgb[i + 2];
    rgba[j + 3] = 255;
  }
  context.putImageData(image, 0, 0);
  return new Promise((resolve, reject) => canvas.toBlob((blob) => {
    if (blob) blob.arrayBuffer().then((b) => resolve(new Uint8Array(b)), reject);
    else reject(new Error('the browser made no PNG'));
  }, 'image/png'));
}

// The command line's export or check of the code screen's pattern in the running program:
// { status, bytes } or { status, error }, and for png the picture { width, height, rgb } that
// the page's build cannot encode. The arguments go one a line, so that a value keeps its
// blanks.
export function runPattern(m, args) {
  const text = new TextEncoder().encode(`${args.join('\n')}\n\0`);
  const at = m._malloc(text.length + 16);
  const out = at + text.length + (4 - (text.length % 4)) % 4;
  try {
    m.HEAPU8.set(text, at);
    const bytesAt = m._vx_page_export(at, out, out + 4);
    const length = m.getValue(out, 'i32');
    const status = m.getValue(out + 4, 'i32');
    const bytes = m.HEAPU8.slice(bytesAt, bytesAt + length);
    const result = status === 0 ? { status, bytes }
      : { status, error: new TextDecoder().decode(bytes) };
    const rgbAt = m._vx_page_export_picture(out, out + 4);
    if (rgbAt) {
      const width = m.getValue(out, 'i32');
      const height = m.getValue(out + 4, 'i32');
      result.picture = { width, height, rgb: m.HEAPU8.slice(rgbAt, rgbAt + width * height * 3) };
    }
    return result;
  } finally {
    m._free(at);
  }
}

// Puts text on the clipboard: the Clipboard API where the page may use it (a secure context),
// else a selected text area and the copy command.
export async function copyToClipboard(text) {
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
}

export class CodePanels {
  // root: the element that holds the panels; page: the VextraPage.
  constructor(root, page) {
    this.root = root;
    this.page = page;
    this.code = '';
    this.look = { mode: 0, palette: 0 };
    this.exported = null;  // the Export panel's bytes, or null after an error
    // For the tests: what the panels made last.
    page.record.codePanels = { exported: null, exportError: '', check: null, png: null };
    this.build();
    root.hidden = true;
  }

  build() {
    const button = (id, text, action) => {
      const b = element('button', { type: 'button', id, textContent: text });
      b.addEventListener('click', () => action());
      return b;
    };
    const actions = element('div', { className: 'code-actions' },
      button('copy-code', 'Copy code', () => this.copyCode()),
      button('download-png', 'Download PNG', () => this.downloadPng()));

    this.format = element('select', { id: 'export-format' },
      element('option', { value: 'basic', textContent: 'BASIC lines' }),
      element('option', { value: 'data', textContent: 'DATA lines' }),
      element('option', { value: 'freebasic', textContent: 'FreeBASIC' }));
    const field = (id, props) => element('input', { id, type: 'text', autocomplete: 'off',
      spellcheck: false, ...props });
    this.name = field('export-name', { value: 'PATTERN$' });
    this.start = field('export-start', { inputMode: 'numeric', placeholder: 'none' });
    this.step = field('export-step', { inputMode: 'numeric', placeholder: '10' });
    this.hex = element('input', { id: 'export-hex', type: 'checkbox' });
    const label = (text, control) => element('label', {}, text, control);
    this.exportError = element('p', { id: 'export-error', role: 'alert' });
    this.exportOutput = element('pre', { id: 'export-output', tabIndex: 0,
      'aria-label': 'The exported code' });
    this.exportDownload = button('export-download', 'Download', () => this.downloadExport());
    const exportPanel = element('fieldset', { id: 'export' },
      element('legend', { textContent: 'Export' }),
      element('div', { className: 'fields' },
        label('Format', this.format), label('Variable', this.name),
        label('First line number', this.start), label('Line number step', this.step),
        element('label', { className: 'check' }, this.hex, 'Hexadecimal (&H)')),
      this.exportError, this.exportOutput, this.exportDownload);
    for (const control of [this.format, this.name, this.start, this.step, this.hex]) {
      control.addEventListener('input', () => this.runExport());
      control.addEventListener('change', () => this.runExport());
    }

    this.checkOutput = element('pre', { id: 'check-output', tabIndex: 0,
      'aria-label': 'The PAINT check' });
    const checkPanel = element('fieldset', { id: 'check' },
      element('legend', { textContent: 'Check' }),
      element('p', { textContent: 'Paints a box of each border colour holding each area ' +
        'colour with the tile and lists where PAINT stops early or leaves holes.' }),
      button('run-check', 'Run the check', () => this.runCheck()),
      this.checkOutput);
    this.root.replaceChildren(actions, exportPanel, checkPanel);
  }

  // The program waits or ended: the panels show while its screen offers code (the code
  // screen), with the mode and palette of the editor's grid.
  update(run) {
    const m = run?.module;
    const code = m ? m.UTF8ToString(m._vx_page_copy_text()) : '';
    setHidden(this.root, code === '');
    if (code === this.code) return;
    this.code = code;
    this.checkOutput.textContent = '';
    this.page.record.codePanels.check = null;
    if (code === '') return;
    const look = m._vx_page_graphics_look();
    this.look = { mode: look & 0xff, palette: look >> 8 };
    this.runExport();
  }

  // The options that say which pattern the code is: the mode, and mode 1's palette.
  patternOptions() {
    const { mode, palette } = this.look;
    const options = mode ? ['--mode', String(mode)] : [];
    if (mode === 1) options.push('--palette', String(palette));
    return options;
  }

  run(args) {
    const m = this.page.run?.module;
    if (!m || this.code === '') return null;
    return runPattern(m, [...args, ...this.patternOptions()]);
  }

  // The Export panel's fields as command-line options.
  exportArguments() {
    const format = this.format.value;
    const args = ['--export', format];
    const lines = format !== 'freebasic';
    for (const control of [this.name, this.start, this.step, this.hex]) control.disabled = !lines;
    if (lines) {
      // "--name=VALUE", so that a value starting with "-" stays the value, as a shell's
      // quotes would keep it.
      args.push(`--name=${this.name.value}`);
      const start = this.start.value.trim();
      const step = this.step.value.trim();
      if (start !== '' || step !== '') args.push(`--numbers=${start}${step ? `,${step}` : ''}`);
      if (this.hex.checked) args.push('--hex');
    }
    return args;
  }

  runExport() {
    const result = this.run(this.exportArguments());
    if (!result) return;
    const record = this.page.record.codePanels;
    if (result.status === 0) {
      this.exported = result.bytes;
      this.exportError.textContent = '';
      this.exportOutput.textContent = latin1(result.bytes);
    } else {
      this.exported = null;
      this.exportError.textContent = result.error;
      this.exportOutput.textContent = '';
    }
    this.exportDownload.disabled = this.exported === null;
    record.exported = this.exported ? latin1(this.exported) : null;
    record.exportError = result.error;
  }

  downloadExport() {
    if (!this.exported) return;
    const names = { basic: 'pattern.bas', data: 'pattern-data.bas',
      freebasic: 'pattern-freebasic.bas' };
    download(names[this.format.value], this.exported, 'text/plain');
  }

  runCheck() {
    const result = this.run(['--check']);
    if (!result) return;
    const text = result.status === 0 ? latin1(result.bytes) : result.error;
    this.checkOutput.textContent = text;
    this.page.record.codePanels.check = text;
  }

  async downloadPng() {
    const result = this.run(['--export', 'png']);
    if (!result) return;
    if (!result.picture) {
      this.page.note(result.error);
      return;
    }
    const { width, height, rgb } = result.picture;
    try {
      const png = await encodePng(width, height, rgb);
      this.page.record.codePanels.png = { width, height };
      download('pattern.png', png, 'image/png');
      this.page.note(`The tile as pattern.png (${width} x ${height} pixels).`);
    } catch (error) {
      this.page.note(`No PNG: ${error.message}`);
    }
  }

  async copyCode() {
    await copyToClipboard(this.code);
    this.page.note('The code is on the clipboard.');
  }
}
