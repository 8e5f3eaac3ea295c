// The page on a phone (Chromium's mobile emulation: 390 x 844, touch, three device pixels to
// the CSS pixel): the on-screen keys that follow what the program waits for, taps on the
// canvas, the layout at phone and tablet sizes, opening a pattern file from the device and by
// a drop, the link that carries a pattern, the gallery, and what a screen reader is given.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { decodePattern } from '../../web/pattern_link.mjs';
import {
  K, PHONE, nativeBin, pageSite, repo, runNative, screenRows, tmuxPane, waitForCanvas,
} from './support.mjs';

const web = pageSite({
  device: PHONE,
  ready: async (web) => {
    await web.context.grantPermissions(['clipboard-read', 'clipboard-write'],
      { origin: web.url.replace(/\/$/, '') });
  },
});

const example = (name) => fs.readFileSync(path.join(repo, 'examples', name));

// The on-screen keys shown for a wait (their bar's data-awaiting), and a tap on one of them.
const waitFor = (page, awaiting) => page.waitForFunction(
  (want) => document.getElementById('keys').dataset.awaiting === want, awaiting);
const tapKey = (page, name) => page.locator('#keys').getByRole('button', { name, exact: true })
  .tap();

async function tapKeys(page, awaiting, names) {
  await waitFor(page, awaiting);
  for (const name of names) await tapKey(page, name);
}

// Where frame pixel (x, y) shows on the page: the middle of its block of the canvas's box.
async function pagePoint(page, { x, y }) {
  const box = await page.locator('#canvas').boundingBox();
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height };
  });
  return { x: box.x + ((x + 0.5) * box.width) / size.w, y: box.y + ((y + 0.5) * box.height) / size.h };
}

// Mode 8: grid cell (r, c), and the legend's letters (row 21: colours 0 to 7, row 23: 8 to 15).
const cell = (r, c) => ({ x: 83 + 16 * (c - 1) + 7, y: 24 + 8 * (r - 1) + 3 });
const legend = (colour) => ({ x: (10 + 2 * (colour % 8) - 1) * 8 + 3,
  y: (colour < 8 ? 20 : 22) * 8 + 4 });

async function tapCanvas(page, point) {
  const at = await pagePoint(page, point);
  await page.touchscreen.tap(at.x, at.y);
}

// The README's typical run, by its keys.
const typical = ['3', K.ENTER, 'r', K.RIGHT, 'Y', K.ENTER, K.ESC, 'Y', 'out.bas', K.ENTER];

describe('a run by taps alone', () => {
  const native = runNative('tile16', '8', typical);
  const paintings = [
    { name: 'the arrow and colour swatch keys',
      paint: (page) => tapKeys(page, 'grid', ['r', 'Right', 'Y', 'Enter', 'Esc']) },
    { name: 'taps on the legend and the cells',
      paint: async (page) => {
        await waitFor(page, 'grid');
        await page.waitForFunction(() => document.getElementById('canvas').height === 200);
        for (const point of [legend(4), cell(1, 1), legend(14), cell(1, 2)]) {
          await tapCanvas(page, point);
        }
        await tapKey(page, 'Esc');
      } },
  ];
  for (const { name, paint } of paintings) {
    test(`TILE16's typical run by ${name} saves the native file`, async () => {
      const page = await web.open('tile16', '8');
      try {
        await tapKeys(page, 'number', ['3', 'Enter']);
        await paint(page);
        await tapKeys(page, 'yes_no', ['Y']);
        await waitFor(page, 'line');
        const download = page.waitForEvent('download');
        await page.locator('#line').tap();
        await page.locator('#line').fill('out.bas');
        await tapKey(page, 'Enter');
        assert.deepEqual(fs.readFileSync(await (await download).path()), native.files['out.bas']);
        assert.equal(await waitForCanvas(page, native.png), 0, 'the screen after saving');
        assert.deepEqual(page.problems, []);
      } finally {
        await page.close();
      }
    });
  }

  test('what the text field takes back, the line of the program takes back too',
    async () => {
      // The file name: "ox" typed, the x taken back by the field, "ut.bas" added.
      const keys = ['3', K.ENTER, K.ESC, 'Y', 'ox', K.BACKSPACE, 'ut.bas', K.ENTER];
      const expected = runNative('tile16', '8', keys);
      const page = await web.open('tile16', '8');
      try {
        await tapKeys(page, 'number', ['3', 'Enter']);
        await tapKeys(page, 'grid', ['Esc']);
        await tapKeys(page, 'yes_no', ['Y']);
        await waitFor(page, 'line');
        const field = page.locator('#line');
        await field.fill('ox');
        await field.fill('o');
        await field.fill('out.bas');
        const download = page.waitForEvent('download');
        await field.press('Enter');
        assert.deepEqual(fs.readFileSync(await (await download).path()),
          expected.files['out.bas']);
      } finally {
        await page.close();
      }
    });
});

describe('ASKDOC by its keys', () => {
  // How many pages the help has: PgDn on the last one leaves the pager.
  async function pages() {
    const page = await web.open('askdoc', '');
    try {
      let count = 1;
      for (;;) {
        await tapKey(page, 'PgDn');
        await page.waitForFunction(() => window.vextraPage.waiting ||
          window.vextraPage.status === 'ended');
        if (await page.evaluate(() => window.vextraPage.status === 'ended')) return count;
        count += 1;
        assert.ok(count < 500, 'the document ends');
      }
    } finally {
      await page.close();
    }
  }

  test('pages to the end and back as the native pager does', async () => {
    const count = await pages();
    assert.ok(count >= 3, 'several pages');
    const pane = tmuxPane(path.join(nativeBin, 'askdoc'));
    const page = await web.open('askdoc', '');
    try {
      const pageRows = async () => screenRows(await page.evaluate(() => window.vextraPage.text()));
      const paneRows = () => {
        try {
          return screenRows(pane.rows().join('\n'));
        } catch {
          return ['(the native pager has ended)'];
        }
      };
      const same = async (why) => {
        const shown = await pageRows();
        const end = Date.now() + 5000;
        let there = paneRows();
        while (JSON.stringify(there) !== JSON.stringify(shown) && Date.now() < end) {
          await new Promise((r) => setTimeout(r, 30));
          there = paneRows();
        }
        assert.deepEqual(there, shown, why);
        return shown.join('\n');
      };
      const press = async (name, tmux, why) => {
        await tapKey(page, name);
        pane.send(tmux);
        return same(why);
      };
      await waitFor(page, 'pager');
      const first = await same('the first page');
      // Forward to the page before the last and back, Down and Home; then forward to the last
      // page, where PgUp, as every key that turns a page there, leaves the pager.
      const seen = new Set([first]);
      for (let i = 1; i < count - 1; i += 1) seen.add(await press('PgDn', 'NPage', `PgDn ${i}`));
      assert.equal(seen.size, count - 1, 'every PgDn showed a new page');
      for (let i = 1; i < count - 1; i += 1) await press('PgUp', 'PPage', `PgUp ${i}`);
      assert.match(await same('back at the start'), /QUESTIONS AND ANSWERS/);
      await press('Down', 'Down', 'Down');
      assert.match(await press('Home', 'Home', 'Home'), /QUESTIONS AND ANSWERS/);
      for (let i = 1; i < count; i += 1) seen.add(await press('PgDn', 'NPage', `PgDn ${i}`));
      assert.equal(seen.size, count, 'the last page');
      await tapKey(page, 'PgUp');
      pane.send('PPage');
      await page.waitForFunction(() => window.vextraPage.status === 'ended');
      const end = Date.now() + 5000;
      while (paneRows().length > 1 && Date.now() < end) await new Promise((r) => setTimeout(r, 30));
      assert.deepEqual(paneRows(), ['(the native pager has ended)'], 'natively too');
      assert.deepEqual(page.problems, []);
    } finally {
      pane.close();
      await page.close();
    }
  });
});

describe('the layout', () => {
  // The page's width against its content's, and every control's size.
  const measure = (page) => page.evaluate(() => {
    const shown = (e) => e.getClientRects().length > 0 &&
      getComputedStyle(e).visibility !== 'hidden';
    const small = [...document.querySelectorAll('#keys button, #tools button, #top button, ' +
      '#top a, #bar button, #picker button, #picker select, #gallery a')]
      .filter(shown)
      .map((e) => ({ e, box: e.getBoundingClientRect() }))
      .filter(({ box }) => box.width < 44 || box.height < 44)
      .map(({ e, box }) => `${e.id || e.textContent.trim()} ${box.width} x ${box.height}`);
    return { overflow: document.documentElement.scrollWidth - window.innerWidth, small };
  });

  const sizes = [[320, 640], [390, 844], [768, 1024]].flatMap(([w, h]) => [[w, h], [h, w]]);
  test('no horizontal scrolling from 320 px up, and no key under 44 px', async () => {
    const picker = await web.context.newPage();
    const page = await web.open('tile16', '8');
    try {
      await picker.goto(web.url);
      await picker.waitForFunction(() => document.querySelectorAll('#gallery a').length > 0);
      for (const [width, height] of sizes) {
        const size = `${width} x ${height}`;
        await picker.setViewportSize({ width, height });
        const seen = await measure(picker);
        assert.ok(seen.overflow <= 0, `${size}: the picker is ${seen.overflow} px too wide`);
        assert.deepEqual(seen.small, [], `${size}: the picker's controls`);
      }
      for (const [awaiting, keys] of [['number', ['3', 'Enter']], ['grid', ['Esc']],
        ['yes_no', ['Y']], ['line', []]]) {
        await waitFor(page, awaiting);
        for (const [width, height] of sizes) {
          const size = `${awaiting}, ${width} x ${height}`;
          await page.setViewportSize({ width, height });
          await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
          const seen = await measure(page);
          assert.ok(seen.overflow <= 0, `${size}: the page is ${seen.overflow} px too wide`);
          assert.deepEqual(seen.small, [], `${size}: the keys`);
          const stage = await page.locator('#stage').boundingBox();
          const keys = await page.locator('#keys').boundingBox();
          if (height > width) {
            const exact = await page.evaluate(() => window.vextraPage.page.devices.fit.exact);
            assert.ok(exact || Math.abs(stage.width - width) <= 1,
              `${size}: the picture's full width, or a whole-number scale`);
            assert.ok(keys.y >= stage.y + stage.height - 1, `${size}: the keys under it`);
          } else {
            assert.ok(keys.x >= stage.x + stage.width - 1, `${size}: the keys beside it`);
          }
        }
        for (const name of keys) await tapKey(page, name);
      }
    } finally {
      await picker.close();
      await page.close();
    }
  });
});

describe('opening a pattern', () => {
  // The editor on a file, as natively: the grid and preview of its first wait.
  async function expectOpened(page, program, arg, name, bytes) {
    const native = runNative(program, arg, [], { [name]: bytes });
    await page.waitForFunction(() => window.vextraPage.presents > 0 &&
      document.getElementById('keys').dataset.awaiting === 'grid');
    assert.equal(await waitForCanvas(page, native.png), 0, `${program} ${arg} on ${name}`);
  }

  test('from the device by the file input, and by a drop', async () => {
    const bricks = example('bricks.bas');
    const page = await web.open('tile16', '9');
    try {
      const input = page.locator('#top').getByLabel('Open a pattern file', { exact: true });
      await input.setInputFiles({ name: 'bricks.bas', mimeType: 'text/plain', buffer: bricks });
      await page.waitForURL(/arg=9%20bricks\.bas/);
      await expectOpened(page, 'tile16', '9 bricks.bas', 'bricks.bas', bricks);
      assert.equal(await page.evaluate(() => window.vextraPage.arg), '9 bricks.bas');
    } finally {
      await page.close();
    }

    const crosses = example('crosses.bas');
    const picker = await web.context.newPage();
    try {
      await picker.goto(web.url);
      await picker.locator('#program').selectOption('tile4');
      await picker.locator('#arg').fill('2');
      await picker.evaluate((text) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([Uint8Array.from(text, (c) => c.charCodeAt(0))],
          'crosses.bas', { type: 'text/plain' }));
        for (const type of ['dragenter', 'dragover', 'drop']) {
          document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer,
            bubbles: true, cancelable: true }));
        }
      }, crosses.toString('latin1'));
      await picker.waitForURL(/program=tile4&arg=2%20crosses\.bas/);
      await expectOpened(picker, 'tile4', '2 crosses.bas', 'crosses.bas', crosses);
    } finally {
      await picker.close();
    }
  });

  test('a gallery pattern opens in its editor and mode', async () => {
    const picker = await web.context.newPage();
    try {
      await picker.goto(web.url);
      await picker.waitForFunction(() => {
        const thumbnails = [...document.querySelectorAll('#gallery canvas')];
        return thumbnails.length === 4 && thumbnails.every((c) => c.dataset.drawn === 'true');
      });
      await picker.getByRole('link', { name: /Dots/ }).tap();
      await picker.waitForURL(/program=tile16&arg=9&pattern=/);
      await expectOpened(picker, 'tile16', '9 pattern.bas', 'pattern.bas', example('dots.bas'));
    } finally {
      await picker.close();
    }
  });

  test('a shared link opens the same grid in a new page', async () => {
    const keys = ['3', K.ENTER, 'r', K.RIGHT, 'Y', K.DOWN, 'g', K.ENTER, K.ESC, 'Y', 'out.bas',
      K.ENTER];
    const saved = runNative('tile16', '8', keys).files['out.bas'];
    const page = await web.open('tile16', '8');
    let link;
    try {
      await tapKeys(page, 'number', ['3', 'Enter']);
      await tapKeys(page, 'grid', ['r', 'Right', 'Y', 'Down', 'g', 'Enter', 'Esc']);
      await waitFor(page, 'yes_no');
      // On the code screen, before any save.
      await page.getByRole('button', { name: 'Share link' }).tap();
      link = await page.locator('#link').inputValue();
      assert.deepEqual(await page.evaluate(() => navigator.clipboard.readText()), link);
      const pattern = new URL(link).searchParams.get('pattern');
      assert.deepEqual(Buffer.from(decodePattern(pattern).bytes), saved,
        'the link holds the file that saving writes');
    } finally {
      await page.close();
    }
    const other = await web.context.newPage();
    try {
      await other.goto(link);
      await expectOpened(other, 'tile16', '8 pattern.bas', 'pattern.bas', saved);
    } finally {
      await other.close();
    }
  });

  test('a malformed pattern shows one line and runs nothing of it', async () => {
    const page = await web.context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('dialog', (dialog) => {
      problems.push(`dialog: ${dialog.message()}`);
      dialog.dismiss();
    });
    try {
      for (const value of ['%3Cimg%20src%3Dx%20onerror%3D%22window.hacked%3D1%22%3E',
        '%3Cscript%3Ewindow.hacked%3D1%3C%2Fscript%3E', 'Zg%3D%3D', 'Zm9vY']) {
        await page.goto(`${web.url}?program=tile16&arg=8&pattern=${value}`);
        await page.waitForFunction(() => document.getElementById('problem').textContent !== '');
        const shown = await page.evaluate(() => ({
          text: document.getElementById('problem').textContent,
          elements: document.getElementById('problem').children.length,
          images: document.images.length,
          hacked: window.hacked,
          started: window.vextraPage.program,
        }));
        assert.match(shown.text, /^The link's pattern [^\n]*\.$/, value);
        assert.deepEqual({ ...shown, text: undefined },
          { text: undefined, elements: 0, images: 0, hacked: undefined, started: null }, value);
      }
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  });
});

describe('for screen readers', () => {
  // Every control's accessible name, as the browser's accessibility tree gives it.
  async function unnamed(page) {
    const tree = await page.context().newCDPSession(page);
    try {
      const { nodes } = await tree.send('Accessibility.getFullAXTree');
      const roles = new Set(['button', 'link', 'textbox', 'combobox', 'checkbox',
        'toggleButton', 'canvas']);
      return nodes.filter((n) => !n.ignored && roles.has(n.role?.value) &&
        !(n.name?.value ?? '').trim()).map((n) => n.role.value);
    } finally {
      await tree.detach();
    }
  }

  test('every control has a name; the live region holds the prompt', async () => {
    const picker = await web.context.newPage();
    const page = await web.open('tile16', '8');
    try {
      await picker.goto(web.url);
      assert.deepEqual(await unnamed(picker), [], 'the picker');
      await waitFor(page, 'number');
      assert.match(await page.locator('#spoken').textContent(), /Enter pattern size \(1 - 16 rows\):/);
      assert.equal(await page.locator('#spoken').getAttribute('aria-live'), 'polite');
      for (const [awaiting, keys] of [['number', ['3', 'Enter']], ['grid', ['Esc']],
        ['yes_no', ['Y']], ['line', []]]) {
        await waitFor(page, awaiting);
        assert.deepEqual(await unnamed(page), [], awaiting);
        for (const name of keys) await tapKey(page, name);
      }
      assert.match(await page.locator('#spoken').textContent(), /PATTERN\$ = CHR\$\(/,
        'the code screen is read out');
      assert.equal(await page.locator('#top').getByLabel('Open a pattern file', { exact: true })
        .isVisible(), true);
      assert.equal(await page.locator('#keys-toggle').getAttribute('aria-pressed'), 'true');
    } finally {
      await picker.close();
      await page.close();
    }
  });
});
