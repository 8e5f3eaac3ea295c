// What the page's tests share: the builds they use, Chromium through playwright-core, the
// site's server, key scripts that type the same keys on the page and into a native headless
// run, and the comparison of the canvas with a native snapshot.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const require = createRequire(import.meta.url);
export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The native build (headless snapshots, askdoc for tmux) and the page's build.
export const nativeBin = path.resolve(repo, process.env.VEXTRA_BUILD_DIR ?? 'build', 'bin');
export const site = path.resolve(repo, process.env.VEXTRA_WEB_DIR ?? 'build-web', 'site');
const { serve } = require(path.join(repo, 'web/serve.js'));

// Chromium as the machine has it: CHROMIUM names it, else the one on PATH. Nothing downloads a
// browser of its own.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(':')) {
    const candidate = path.join(dir || '.', 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not here
    }
  }
  throw new Error('Chromium is not installed (scripts/setup-deps web installs it), ' +
    'or set CHROMIUM to its path');
}

// The machine's network is closed: these flags keep Chromium from calling out.
export const CHROMIUM_FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// A phone as the page's tests emulate it: 390 x 844 CSS px at 3 device pixels each, touch, and
// a mobile browser's viewport handling.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
  isMobile: true, hasTouch: true };

// device: context options that emulate a device (PHONE); without, a desktop window.
export async function launchBrowser(device = {}) {
  const args = [...CHROMIUM_FLAGS];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'vextra-chromium-'));
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: chromiumPath(), headless: true, args, acceptDownloads: true,
    viewport: { width: 960, height: 760 }, ...device,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(userData, { recursive: true, force: true });
  };
  return { context, close };
}

// The site on a free loopback port; returns its address and a close function.
export async function serveSite() {
  const server = await serve(site, '127.0.0.1', 0);
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, close: () => new Promise((r) => server.close(r)) };
}

// A browser and the site on loopback for the tests of one file or describe block, started
// before them and closed after; `ready` runs once both are up. `open(program, arg)` opens the
// page on a program, as a link to it would.
export function pageSite({ ready, device } = {}) {
  const web = {
    browser: null,
    server: null,
    get context() { return this.browser.context; },
    get url() { return this.server.url; },
    open(program, arg) { return openProgram(this.context, pageAddress(this.url, program, arg)); },
  };
  before(async () => {
    [web.browser, web.server] = await Promise.all([launchBrowser(device), serveSite()]);
    if (ready) await ready(web);
  });
  after(async () => {
    await web.browser?.close();
    await web.server?.close();
  });
  return web;
}

// ---- Key scripts ---------------------------------------------------------------------------

// A named key: what the page's keyboard presses, and the bytes that a headless run reads.
const named = (name, bytes) => ({ name, bytes });
export const K = {
  ENTER: named('Enter', '\r'), ESC: named('Escape', '\x1b'), BACKSPACE: named('Backspace', '\b'),
  TAB: named('Tab', '\t'), UP: named('ArrowUp', '\0H'), DOWN: named('ArrowDown', '\0P'),
  LEFT: named('ArrowLeft', '\0K'), RIGHT: named('ArrowRight', '\0M'), HOME: named('Home', '\0G'),
  END: named('End', '\0O'), PGUP: named('PageUp', '\0I'), PGDN: named('PageDown', '\0Q'),
  INS: named('Insert', '\0R'), DEL: named('Delete', '\0S'),
};

// A key script is a list of named keys and strings (typed a character at a time).
export function scriptBytes(script) {
  return script.map((item) => (typeof item === 'string' ? item : item.bytes)).join('');
}

export async function typeScript(page, script) {
  for (const item of script) {
    if (typeof item === 'string') {
      for (const ch of item) await page.keyboard.press(ch === ' ' ? 'Space' : ch);
    } else {
      await page.keyboard.press(item.name);
    }
  }
}

// ---- Native runs ---------------------------------------------------------------------------

// Runs a native program headless on the script's keys in a scratch folder; returns its exit
// status, its snapshot PNG (base64), its standard output (the final text screen) and the bytes
// of every file it left there. files ({ name: bytes }) are in the folder before it starts.
export function runNative(program, arg, script, files = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vextra-native-'));
  try {
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
    const snapshot = path.join(os.tmpdir(), `vextra-snap-${process.pid}-${Date.now()}`);
    const result = spawnSync(path.join(nativeBin, program), arg === '' ? [] : [arg], {
      cwd: dir, input: Buffer.from(scriptBytes(script), 'latin1'), timeout: 30000,
      env: { ...process.env, VEXTRA_DISPLAY: 'headless', VEXTRA_SNAPSHOT: snapshot },
    });
    const png = fs.readFileSync(`${snapshot}.png`).toString('base64');
    fs.rmSync(`${snapshot}.png`, { force: true });
    fs.rmSync(`${snapshot}.json`, { force: true });
    const left = {};
    for (const name of fs.readdirSync(dir)) left[name] = fs.readFileSync(path.join(dir, name));
    return { status: result.status, png, files: left, stdout: result.stdout.toString('utf8') };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// ---- The page ------------------------------------------------------------------------------

export function pageAddress(base, program, arg) {
  const params = new URLSearchParams({ program });
  if (arg !== '') params.set('arg', arg);
  return `${base}?${params}`;
}

// Opens the page and waits until the program shows its first screen.
export async function openProgram(context, address) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(address);
  await page.waitForFunction(() => window.vextraPage && window.vextraPage.presents > 0);
  await page.locator('#canvas').focus();
  page.problems = problems;
  return page;
}

// How many pixels of the canvas differ from the PNG (-1: the sizes differ).
async function canvasDifference(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.getElementById('canvas');
    if (bitmap.width !== canvas.width || bitmap.height !== canvas.height) return -1;
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height);
    const scratchContext = scratch.getContext('2d');
    scratchContext.drawImage(bitmap, 0, 0);
    const want = scratchContext.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differ = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) {
        differ += 1;
      }
    }
    return differ;
  }, png);
}

// Waits until the canvas equals the snapshot, pixel for pixel (the editors' cursor box and the
// text cursor blink, so the picture matches in one of their phases); returns the last count of
// differing pixels, 0 on success.
export async function waitForCanvas(page, png, timeoutMs = 4000) {
  const until = Date.now() + timeoutMs;
  let differ;
  do {
    differ = await canvasDifference(page, png);
    if (differ === 0) return 0;
    await new Promise((r) => setTimeout(r, 25));
  } while (Date.now() < until);
  return differ;
}

// ---- tmux ----------------------------------------------------------------------------------

// A program in an 80 x 25 tmux pane, with keys sent as the terminal sends them.
export function tmuxPane(command) {
  const socket = `vextra-web-${process.pid}-${Date.now()}`;
  const env = { ...process.env, TERM: process.env.TERM && process.env.TERM !== 'dumb'
    ? process.env.TERM : 'xterm-256color' };
  delete env.TMUX;
  const tmux = (...args) => execFileSync('tmux', ['-L', socket, '-f', '/dev/null', ...args],
    { env, encoding: 'utf8' });
  tmux('new-session', '-d', '-s', 'page', '-x', '80', '-y', '25', command);
  return {
    send: (key) => tmux('send-keys', '-t', 'page', key),
    rows: () => tmux('capture-pane', '-p', '-t', 'page').split('\n').slice(0, 25),
    close: () => {
      try {
        tmux('kill-server');
      } catch {
        // already gone
      }
    },
  };
}

// The text rows as the page shows them, 25 of them, trailing blanks trimmed.
export function screenRows(text, rows = 25) {
  const lines = text.split('\n').map((line) => line.trimEnd());
  while (lines.length < rows) lines.push('');
  return lines.slice(0, rows);
}
