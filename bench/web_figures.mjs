// Figures of the web page (after make web), each beside its reference measured in the same run
// and the same Chromium: the sizes of the programs and of the single file; navigation to the
// program's first frame on loopback and from file://, beside a bare canvas page and the least
// program of the page's run-time (build-web/bench/floor.js, bench/page_floor.cpp); key to canvas
// update; the idle editor page's timers, program wake-ups and the whole browser's CPU, beside a
// page with a blinking text caret, a canvas page that turns a box as often as the grid's
// cursor box turns and a page with no life at all; the beep's delay after its key and the
// sound's state between beeps. Prints figures; passes or fails nothing.
//   node bench/web_figures.mjs [--sizes-only] [SITE_DIR]
// --sizes-only prints the sizes and stops (no browser).
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const options = process.argv.slice(2);
const sizesOnly = options.includes('--sizes-only');
const siteArgument = options.find((option) => option !== '--sizes-only');
const site = path.resolve(siteArgument ?? path.join(repo, 'build-web/site'));
// The yardstick program lies beside the site, in the web build's bench folder.
const floorDir = path.join(path.dirname(site), 'bench');
const require = createRequire(path.join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const { serve } = require(path.join(repo, 'web/serve.js'));

const FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const IDLE_SECONDS = 10;
const NAVIGATION_RUNS = 10;
// The goals for the page's figures.
const WASM_GOAL_KB = 200;
const WASM_GZIP_GOAL_KB = 70;
const NAVIGATION_GOAL_RATIO = 2;

// The references: a bare canvas page that draws a 640 x 400 picture as its script runs, a page
// whose only life is a blinking text caret (a turn every 0.5 s), and a canvas of the idle
// picture's size whose only life is a box turning every 6 ticks of the 18.2 Hz clock, as the
// grid's cursor box does: what the browser itself spends on the grid's turns.
const BARE_PAGE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>bare canvas</title></head><body style="background:#000">
<canvas id="canvas" width="640" height="400"></canvas>
<script>
const context = document.getElementById('canvas').getContext('2d', { alpha: false });
const image = context.createImageData(640, 400);
for (let i = 0; i < image.data.length; i += 4) image.data[i + 3] = 255;
context.putImageData(image, 0, 0);
window.vextraPage = { presents: 1, firstPresentAt: performance.now() };
</script></body></html>
`;
const CARET_PAGE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>caret</title></head><body>
<textarea id="text" rows="4" cols="40" autofocus></textarea>
<script>document.getElementById('text').focus();</script>
</body></html>
`;

const EMPTY_PAGE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>empty</title></head><body style="background:#000">
</body></html>
`;

// The least program of the page's run-time, loaded as the page loads its programs (web/start.js):
// on the site, its script and its WebAssembly asked for at once from the head, the WebAssembly
// compiled as it arrives; in the single file, its script inline and its WebAssembly in base64,
// compiled there and then. The program starts once its script has run and the page is read.
const FLOOR_START = `
function startFloor(compiled) {
  const begin = () => vextra_floor({
    instantiateWasm(imports, done) {
      Promise.resolve(compiled).then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => done(instance));
      return {};
    },
  });
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', begin);
  else begin();
}`;
const FLOOR_PAGE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>floor</title>
<script>${FLOOR_START}
const compiled = WebAssembly.compileStreaming(fetch('floor.wasm'));
const script = document.createElement('script');
script.src = 'floor.js';
script.onload = () => startFloor(compiled);
document.head.appendChild(script);
</script></head><body style="background:#000">
<canvas id="canvas" width="640" height="400"></canvas>
</body></html>
`;
function floorSinglePage(script, wasm) {
  return `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>floor</title>
<script>${FLOOR_START}</script></head><body style="background:#000">
<canvas id="canvas" width="640" height="400"></canvas>
<script>${script.replace(/<\/script/gi, '<\\/script')}</script>
<script type="text/x-wasm" id="wasm">${wasm.toString('base64')}</script>
<script>
const text = document.getElementById('wasm').textContent;
const bytes = typeof Uint8Array.fromBase64 === 'function' ? Uint8Array.fromBase64(text)
  : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
startFloor(new WebAssembly.Module(bytes));
</script></body></html>
`;
}

const TURNING_PAGE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>turning box</title></head><body style="background:#000">
<canvas id="canvas" width="820" height="615"></canvas>
<script>
const context = document.getElementById('canvas').getContext('2d', { alpha: false });
let on = false;
setInterval(() => {
  on = !on;
  context.fillStyle = on ? '#fff' : '#000';
  context.fillRect(100, 100, 48, 24);
}, 6 * 1000 / 18.2);
</script></body></html>
`;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(':')) {
    const candidate = path.join(dir || '.', 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('Chromium is not installed (scripts/setup-deps web), or set CHROMIUM');
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// Counts the timers and animation frames that the page asks for, before any script runs.
function countTimers() {
  const counts = { timeouts: 0, intervals: 0, frames: 0, shortestMs: Infinity };
  window.benchTimers = counts;
  const { setTimeout: timeout, setInterval: interval, requestAnimationFrame: frame } = window;
  window.setTimeout = (f, ms, ...rest) => {
    counts.timeouts += 1;
    counts.shortestMs = Math.min(counts.shortestMs, ms ?? 0);
    return timeout(f, ms, ...rest);
  };
  window.setInterval = (f, ms, ...rest) => {
    counts.intervals += 1;
    counts.shortestMs = Math.min(counts.shortestMs, ms ?? 0);
    return interval(f, ms, ...rest);
  };
  window.requestAnimationFrame = (f) => {
    counts.frames += 1;
    return frame(f);
  };
}

// CPU seconds of the processes that descend from ancestorPid, from each thread's schedstat in
// /proc (nanoseconds, where the stat's clock ticks are 10 ms): only the renderers, or the whole
// browser.
function cpuSeconds(ancestorPid, { renderersOnly }) {
  let total = 0;
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry) || Number(entry) === ancestorPid) continue;
    try {
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'latin1');
      if (renderersOnly && !cmdline.includes('--type=renderer')) continue;
      if (!isDescendant(Number(entry), ancestorPid)) continue;
      for (const task of fs.readdirSync(`/proc/${entry}/task`)) {
        const schedstat = fs.readFileSync(`/proc/${entry}/task/${task}/schedstat`, 'latin1');
        total += Number(schedstat.split(' ')[0]) / 1e9;
      }
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

function isDescendant(pid, ancestor) {
  for (let p = pid, hops = 0; p > 1 && hops < 12; hops += 1) {
    if (p === ancestor) return true;
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'latin1');
      p = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch {
      return false;
    }
  }
  return false;
}

async function firstFrame(browser, address, runs) {
  const times = [];
  for (let i = 0; i < runs; i += 1) {
    const page = await browser.newPage();
    await page.goto(address);
    await page.waitForFunction(() => window.vextraPage && window.vextraPage.presents > 0);
    times.push(await page.evaluate(() => window.vextraPage.firstPresentAt));
    await page.close();
  }
  return times;
}

// The whole browser's CPU, as a share of one core, over IDLE_SECONDS with the page as it is.
async function idleCpu(page) {
  const before = cpuSeconds(process.pid, { renderersOnly: false });
  const renderersBefore = cpuSeconds(process.pid, { renderersOnly: true });
  await page.waitForTimeout(IDLE_SECONDS * 1000);
  const after = cpuSeconds(process.pid, { renderersOnly: false });
  const renderersAfter = cpuSeconds(process.pid, { renderersOnly: true });
  const share = (seconds) => ((seconds / IDLE_SECONDS) * 100).toFixed(3);
  return { whole: share(after - before), renderers: share(renderersAfter - renderersBefore),
    value: (after - before) / IDLE_SECONDS };
}

// Counts the tones started and when, and the sound's states, before any script runs.
function watchSound() {
  const sound = { tones: [], contexts: [] };
  window.benchSound = sound;
  const Context = window.AudioContext;
  if (!Context) return;
  const { createOscillator } = Context.prototype;
  Context.prototype.createOscillator = function (...rest) {
    const tone = createOscillator.apply(this, rest);
    const { start } = tone;
    tone.start = function (...args) {
      sound.tones.push({ at: performance.now(), state: this.context.state });
      return start.apply(this, args);
    };
    return tone;
  };
  window.AudioContext = function (...rest) {
    const context = new Context(...rest);
    sound.contexts.push(context);
    return context;
  };
  window.AudioContext.prototype = Context.prototype;
}

async function main() {
  const say = (text) => console.log(text);
  const verdict = (met) => (met ? 'met' : 'NOT met');

  say('Sizes');
  for (const program of ['tile16', 'tile4', 'askdoc']) {
    const wasm = fs.readFileSync(path.join(site, `${program}.wasm`));
    const js = fs.readFileSync(path.join(site, `${program}.js`));
    const gzipped = zlib.gzipSync(wasm, { level: 9 }).length;
    const goal = program === 'tile16' ? `  (goal under ${WASM_GOAL_KB} KB and ` +
      `${WASM_GZIP_GOAL_KB} KB gzipped: ${verdict(wasm.length < WASM_GOAL_KB * 1024 &&
        gzipped < WASM_GZIP_GOAL_KB * 1024)})` : '';
    say(`  ${program}.wasm ${kb(wasm.length)}, gzipped ${kb(gzipped)};` +
      ` ${program}.js ${kb(js.length)}, gzipped ${kb(zlib.gzipSync(js, { level: 9 }).length)}` +
      goal);
  }
  const single = fs.readFileSync(path.join(site, 'vextra.html'));
  say(`  vextra.html ${kb(single.length)}, gzipped ${kb(zlib.gzipSync(single, { level: 9 }).length)}`);
  if (sizesOnly) return;

  const references = fs.mkdtempSync(path.join(os.tmpdir(), 'vextra-bench-'));
  fs.writeFileSync(path.join(references, 'index.html'), BARE_PAGE);
  fs.writeFileSync(path.join(references, 'caret.html'), CARET_PAGE);
  fs.writeFileSync(path.join(references, 'turning.html'), TURNING_PAGE);
  fs.writeFileSync(path.join(references, 'empty.html'), EMPTY_PAGE);
  const floorFound = fs.existsSync(path.join(floorDir, 'floor.js'));
  if (floorFound) {
    const script = fs.readFileSync(path.join(floorDir, 'floor.js'), 'utf8');
    const wasm = fs.readFileSync(path.join(floorDir, 'floor.wasm'));
    fs.writeFileSync(path.join(references, 'floor.js'), script);
    fs.writeFileSync(path.join(references, 'floor.wasm'), wasm);
    fs.writeFileSync(path.join(references, 'floor.html'), FLOOR_PAGE);
    fs.writeFileSync(path.join(references, 'floor-single.html'), floorSinglePage(script, wasm));
  } else {
    say(`(no ${path.join(floorDir, 'floor.js')}: make web builds the yardstick program)`);
  }

  const args = [...FLAGS];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  const server = await serve(site, '127.0.0.1', 0);
  const referenceServer = await serve(references, '127.0.0.1', 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const referenceBase = `http://127.0.0.1:${referenceServer.address().port}/`;
  try {
    const runs = NAVIGATION_RUNS;
    const ms = (value) => `${value.toFixed(0)} ms`;
    const spread = (times) => `median ${ms(median(times))} (best ${ms(Math.min(...times))}, ` +
      `worst ${ms(Math.max(...times))})`;
    const referenceFile = (name) => pathToFileURL(path.join(references, name)).href;
    for (const [label, address, bare, floor] of [
      ['site, loopback', `${base}?program=tile16&arg=8`, referenceBase,
        `${referenceBase}floor.html`],
      ['single file, file://', `${pathToFileURL(path.join(site, 'vextra.html')).href}` +
        '?program=tile16&arg=8', referenceFile('index.html'), referenceFile('floor-single.html')],
    ]) {
      // In turns, so that all meet the same load of the machine.
      const ours = [];
      const theirs = [];
      const floors = [];
      for (let i = 0; i < runs; i += 1) {
        ours.push(...await firstFrame(browser, address, 1));
        theirs.push(...await firstFrame(browser, bare, 1));
        if (floorFound) floors.push(...await firstFrame(browser, floor, 1));
      }
      const ratio = median(ours) / median(theirs);
      const floorText = floorFound ? `; the least program of the page's run-time ` +
        `${spread(floors)}, ${(median(floors) / median(theirs)).toFixed(2)} x the bare page` : '';
      say(`Navigation to the first frame (${label}, TILE16 8, ${runs} runs): ${spread(ours)}; ` +
        `a bare canvas page ${spread(theirs)}; ${ratio.toFixed(2)} x the bare page ` +
        `(goal at most ${NAVIGATION_GOAL_RATIO} x: ${verdict(ratio <= NAVIGATION_GOAL_RATIO)})` +
        floorText);
    }

    // Key to canvas update: arrow keys on the editor screen; the time from the key event to
    // the picture drawn, and whether that came before the next animation frame.
    const page = await browser.newPage();
    await page.addInitScript(countTimers);
    await page.addInitScript(watchSound);
    await page.goto(`${base}?program=tile16&arg=8`);
    await page.waitForFunction(() => window.vextraPage.presents > 0);
    await page.locator('#canvas').focus();
    await page.keyboard.press('3');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('canvas').height === 200);
    await page.evaluate(() => {
      window.benchKeys = [];
      document.getElementById('canvas').addEventListener('keydown', (event) => {
        const presents = window.vextraPage.presents;
        const record = { at: event.timeStamp, drawn: null, frame: null };
        window.benchKeys.push(record);
        requestAnimationFrame(() => { record.frame = performance.now(); });
        const check = () => {
          if (window.vextraPage.presents > presents) record.drawn = window.vextraPage.lastPresentAt;
        };
        setTimeout(check, 0);
      }, { capture: true });
    });
    const keys = ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp'];
    for (let i = 0; i < 40; i += 1) {
      await page.keyboard.press(keys[i % keys.length]);
      await page.waitForTimeout(20);
    }
    await page.waitForTimeout(100);
    const records = await page.evaluate(() => window.benchKeys);
    const drawn = records.filter((r) => r.drawn !== null);
    const latencies = drawn.map((r) => r.drawn - r.at);
    const inFrame = drawn.filter((r) => r.frame !== null && r.drawn <= r.frame).length;
    say(`Key to canvas update (${records.length} arrow keys on the editor screen): median ` +
      `${median(latencies).toFixed(2)} ms, worst ${Math.max(...latencies).toFixed(2)} ms; ` +
      `${inFrame} of ${records.length} drawn before the next animation frame`);

    // The beep: a character that the PC cannot show beeps; the delay from its key to the tone,
    // and the sound's state before and after.
    const beeps = [];
    for (let i = 0; i < 5; i += 1) {
      await page.waitForTimeout(400);
      beeps.push(await page.evaluate(() => new Promise((resolve) => {
        const sound = window.benchSound;
        const before = sound.contexts.map((c) => c.state).join(',') || 'none';
        const tones = sound.tones.length;
        const event = new KeyboardEvent('keydown', { key: '\u20ac', bubbles: true,
          cancelable: true });
        const at = performance.now();
        document.getElementById('canvas').dispatchEvent(event);
        const look = () => {
          if (sound.tones.length > tones) {
            resolve({ delay: sound.tones[tones].at - at, before, during: sound.tones[tones].state });
          } else if (performance.now() - at > 1000) {
            resolve({ delay: null, before, during: null });
          } else {
            setTimeout(look, 1);
          }
        };
        look();
      })));
    }
    await page.waitForTimeout(600);
    const after = await page.evaluate(() => window.benchSound.contexts.map((c) => c.state)
      .join(',') || 'none');
    const delays = beeps.map((b) => b.delay).filter((d) => d !== null);
    const worstDelay = Math.max(...delays);
    say(`Beep (${beeps.length} unshowable characters typed at the editor screen): tone started ` +
      `after median ${median(delays).toFixed(2)} ms, worst ${worstDelay.toFixed(2)} ms (goal ` +
      `within a frame, 16.7 ms: ${verdict(delays.length === beeps.length && worstDelay <= 16.7)});` +
      ` sound ${beeps[0].before} before a beep, ${beeps[0].during} for it, ${after} after it`);

    // The idle editor, against the page with a blinking caret.
    await page.evaluate(() => Object.assign(window.benchTimers,
      { timeouts: 0, intervals: 0, frames: 0, shortestMs: Infinity }));
    const presentsBefore = await page.evaluate(() => window.vextraPage.presents);
    const grid = await idleCpu(page);
    const timers = await page.evaluate(() => window.benchTimers);
    const presents = (await page.evaluate(() => window.vextraPage.presents)) - presentsBefore;
    await page.close();
    // A reference page's CPU, once it has settled; focused: the element that takes the focus.
    const referenceIdle = async (name, focused) => {
      const reference = await browser.newPage();
      await reference.goto(`${referenceBase}${name}`);
      if (focused) await reference.locator(focused).focus();
      await reference.waitForTimeout(500);
      const figures = await idleCpu(reference);
      await reference.close();
      return figures;
    };
    const caret = await referenceIdle('caret.html', '#text');
    const turning = await referenceIdle('turning.html');
    const empty = await referenceIdle('empty.html');
    say(`Idle editor (TILE16 8, ${IDLE_SECONDS} s): ${(timers.timeouts / IDLE_SECONDS).toFixed(1)} ` +
      `timeouts/s (shortest asked ${timers.shortestMs === Infinity ? '-' : timers.shortestMs} ms), ` +
      `${timers.intervals} intervals, ${timers.frames} animation frames, ` +
      `${(presents / IDLE_SECONDS).toFixed(1)} pictures presented/s; whole browser ${grid.whole} % ` +
      `of a core (renderer ${grid.renderers} %); a page with a blinking caret ${caret.whole} % ` +
      `(renderer ${caret.renderers} %) (goal no more than the caret page: ` +
      `${verdict(grid.value <= caret.value)}); a canvas turning a box at the grid's rate ` +
      `${turning.whole} % (renderer ${turning.renderers} %); a page with no life at all ` +
      `${empty.whole} % (renderer ${empty.renderers} %)`);
  } finally {
    await browser.close();
    server.close();
    referenceServer.close();
    fs.rmSync(references, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
