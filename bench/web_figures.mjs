// Figures of the web page (make bench-web, after make web): navigation to the first frame on
// loopback, key to canvas update, the sizes of the programs and of the single file, and an idle
// editor page's timers and renderer CPU. Prints figures; passes or fails nothing.
//   node bench/web_figures.mjs [SITE_DIR]
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = path.resolve(process.argv[2] ?? path.join(repo, 'build-web/site'));
const require = createRequire(path.join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const { serve } = require(path.join(repo, 'web/serve.js'));

const FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const IDLE_SECONDS = 10;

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

// CPU seconds (user + system) of the renderer processes that descend from ancestorPid, from
// /proc.
function rendererCpuSeconds(ancestorPid) {
  const ticks = 100;  // USER_HZ
  let total = 0;
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'latin1');
      if (!cmdline.includes('--type=renderer')) continue;
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (!isDescendant(Number(entry), ancestorPid)) continue;
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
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

async function main() {
  const lines = [];
  const say = (text) => {
    lines.push(text);
    console.log(text);
  };

  say('Sizes');
  for (const program of ['tile16', 'tile4', 'askdoc']) {
    const wasm = fs.readFileSync(path.join(site, `${program}.wasm`));
    const js = fs.readFileSync(path.join(site, `${program}.js`));
    say(`  ${program}.wasm ${kb(wasm.length)}, gzipped ${kb(zlib.gzipSync(wasm, { level: 9 }).length)};` +
      ` ${program}.js ${kb(js.length)}, gzipped ${kb(zlib.gzipSync(js, { level: 9 }).length)}`);
  }
  const single = fs.readFileSync(path.join(site, 'vextra.html'));
  say(`  vextra.html ${kb(single.length)}, gzipped ${kb(zlib.gzipSync(single, { level: 9 }).length)}`);

  const args = [...FLAGS];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  const server = await serve(site, '127.0.0.1', 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    const runs = 10;
    for (const [label, address] of [
      ['site, loopback', `${base}?program=tile16&arg=8`],
      ['single file, file://', `${pathToFileURL(path.join(site, 'vextra.html')).href}?program=tile16&arg=8`],
    ]) {
      const times = await firstFrame(browser, address, runs);
      say(`Navigation to the first frame (${label}, TILE16 8, ${runs} runs): median ` +
        `${median(times).toFixed(0)} ms, best ${Math.min(...times).toFixed(0)} ms, worst ` +
        `${Math.max(...times).toFixed(0)} ms`);
    }

    // Key to canvas update: arrow keys on the editor screen; the time from the key event to
    // the picture drawn, and whether that came before the next animation frame.
    const page = await browser.newPage();
    await page.addInitScript(countTimers);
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

    // The idle editor: timers asked for, and the renderer's CPU.
    await page.evaluate(() => Object.assign(window.benchTimers,
      { timeouts: 0, intervals: 0, frames: 0, shortestMs: Infinity }));
    // Chromium runs as a child of this script, so its renderers descend from it.
    const pid = process.pid;
    const cpuBefore = rendererCpuSeconds(pid);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === name)?.value ?? 0;
    const taskBefore = await metric('TaskDuration');
    await page.waitForTimeout(IDLE_SECONDS * 1000);
    const taskAfter = await metric('TaskDuration');
    const cpuAfter = rendererCpuSeconds(pid);
    const timers = await page.evaluate(() => window.benchTimers);
    say(`Idle editor (TILE16 8, ${IDLE_SECONDS} s): ${(timers.timeouts / IDLE_SECONDS).toFixed(1)} ` +
      `timeouts/s (shortest asked ${timers.shortestMs === null ? '-' : timers.shortestMs} ms), ` +
      `${timers.intervals} intervals, ${timers.frames} animation frames; renderer CPU ` +
      `${(((cpuAfter - cpuBefore) / IDLE_SECONDS) * 100).toFixed(2)} % of a core ` +
      `(main thread busy ${(((taskAfter - taskBefore) / IDLE_SECONDS) * 100).toFixed(2)} %)`);
    await page.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
