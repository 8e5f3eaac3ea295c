// The code screen's panels on the page: the Export panel gives the bytes and the one-line
// errors of `--export` for the saved file of the same pattern, the Check panel the table of
// `--check`, Download PNG the picture of `--export png` (pixel for pixel), Copy code the code
// lines; the panels show only on the code screen.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { K, nativeBin, pageSite, runNative, typeScript } from './support.mjs';

const web = pageSite({
  ready: async (web) => {
    await web.context.grantPermissions(['clipboard-read', 'clipboard-write'],
      { origin: web.url.replace(/\/$/, '') });
  },
});

// The file that the native editor saves after the keys, as the pattern for the command line.
function savedFile(program, arg, keys) {
  const run = runNative(program, arg, [...keys, K.ESC, 'y', 'P.BAS', K.ENTER, 'n']);
  assert.ok(run.files['P.BAS'], 'the native editor saved the pattern');
  return run.files['P.BAS'];
}

// The native command line over a pattern file (on standard input): its status, its standard
// output, and its error line as the page names the pattern ("the code screen").
function nativeOver(program, args, file) {
  const result = spawnSync(path.join(nativeBin, program), [...args, '-'],
    { input: file, timeout: 30000 });
  return { status: result.status, stdout: result.stdout,
    error: result.stderr.toString('utf8').trimEnd().replace('standard input', 'the code screen') };
}

// Fills in the Export panel: { format, name, start, step, hex }, the rest as they start.
async function setExport(page, { format = 'basic', name = 'PATTERN$', start = '', step = '',
  hex = false }) {
  await page.locator('#export-format').selectOption(format);
  if (format !== 'freebasic') {
    await page.locator('#export-name').fill(name);
    await page.locator('#export-start').fill(start);
    await page.locator('#export-step').fill(step);
    await page.locator('#export-hex').setChecked(hex);
  }
}

// The options a set of the panel's fields stands for on the command line.
function exportArgs({ format = 'basic', name, start = '', step = '', hex = false }) {
  const args = ['--export', format];
  if (name !== undefined) args.push('--name', name);
  if (start !== '' || step !== '') args.push('--numbers', step ? `${start},${step}` : start);
  if (hex) args.push('--hex');
  return args;
}

// A pattern with a solid white row (a trap for PAINT over white) and some colour.
const trapKeys = ['3', K.ENTER, 'W', K.RIGHT, 'W', K.RIGHT, 'W', K.RIGHT, 'W', K.RIGHT, 'W',
  K.RIGHT, 'W', K.RIGHT, 'W', K.RIGHT, 'W', K.DOWN, 'r', K.DOWN, 'l', K.ENTER];

async function toCodeScreen(page, keys) {
  await typeScript(page, [...keys, K.ESC]);
  await page.waitForFunction(() => !document.getElementById('code-panels').hidden);
}

describe('the code screen', () => {
  test('the panels show only on the code screen; the Export panel gives the command line\'s ' +
    'bytes and errors', async () => {
    const file = savedFile('tile16', '8', trapKeys);
    const page = await web.open('tile16', '8');
    try {
      const panels = page.locator('#code-panels');
      assert.equal(await panels.isVisible(), false, 'at the rows prompt');
      await typeScript(page, trapKeys);
      await page.waitForFunction(() => !document.getElementById('tools').hidden);
      assert.equal(await panels.isVisible(), false, 'on the grid');
      await toCodeScreen(page, []);
      // As the panel starts: the editor's own lines, the file it saves.
      const record = () => page.evaluate(() => window.vextraPage.codePanels);
      assert.equal((await record()).exported, file.toString('latin1'));
      const cases = [
        { name: 'P$', start: '1000' },
        { name: 'Tile.1$', start: '100', step: '5', hex: true },
        { format: 'data', name: 'A.B$', start: '10', step: '10' },
        { format: 'data', hex: true, name: 'PATTERN$' },
        { format: 'freebasic' },
        { name: '1X$' },
        { name: 'P' },
        { name: 'P Q$' },
        { name: '-x$' },
        { name: 'P$', start: 'ten' },
        { name: 'P$', start: '65529', step: '10' },
        { name: 'P$', step: '5' },
      ];
      for (const c of cases) {
        await setExport(page, c);
        const want = nativeOver('tile16', [...exportArgs(c), '--mode', '8'], file);
        const have = await record();
        const label = JSON.stringify(c);
        if (want.status === 0) {
          assert.equal(have.exported, want.stdout.toString('latin1'), label);
          assert.equal(await page.locator('#export-output').textContent(),
            want.stdout.toString('latin1'), label);
          assert.equal(await page.locator('#export-error').textContent(), '', label);
        } else {
          assert.equal(have.exported, null, label);
          assert.equal(await page.locator('#export-error').textContent(), want.error, label);
          assert.ok(await page.locator('#export-download').isDisabled(), label);
        }
      }
      // The download holds the bytes shown.
      const c = { format: 'data', name: 'D$', start: '500', step: '1' };
      await setExport(page, c);
      const [download] = await Promise.all([page.waitForEvent('download'),
        page.locator('#export-download').click()]);
      assert.deepEqual(fs.readFileSync(await download.path()),
        nativeOver('tile16', [...exportArgs(c), '--mode', '8'], file).stdout);
      // A new pattern: the panels go.
      await page.locator('#canvas').focus();
      await typeScript(page, ['n', 'y']);
      await page.waitForFunction(() => window.vextraPage.text().includes('rows'));
      await page.waitForFunction(() => document.getElementById('code-panels').hidden);
      assert.deepEqual(page.problems, []);
    } finally {
      await page.close();
    }
  });

  // Mode 1 of TILE4 in palette 0: the check names its colours in the palette that the editor
  // showed, and the picture is in those colours.
  for (const [program, arg, keys, mode] of [
    ['tile16', '8', trapKeys, ['--mode', '8']],
    ['tile4', '1', ['2', K.ENTER, '0', K.ENTER, ' ', ' ', ' ', K.RIGHT, ' ', K.DOWN, ' ', ' ',
      K.ENTER], ['--mode', '1', '--palette', '0']],
  ]) {
    test(`${program} ${arg}: Check, Download PNG and Copy code`, async () => {
      const file = savedFile(program, arg, keys);
      const page = await web.open(program, arg);
      try {
        await toCodeScreen(page, keys);
        await page.locator('#run-check').click();
        const want = nativeOver(program, ['--check', ...mode], file).stdout.toString('latin1');
        assert.equal(await page.evaluate(() => window.vextraPage.codePanels.check), want);
        assert.equal(await page.locator('#check-output').textContent(), want);

        const [download] = await Promise.all([page.waitForEvent('download'),
          page.locator('#download-png').click()]);
        assert.equal(download.suggestedFilename(), 'pattern.png');
        const png = fs.readFileSync(await download.path());
        const nativePng = nativeOver(program, ['--export', 'png', ...mode], file).stdout;
        const differ = await page.evaluate(async ([a, b]) => {
          const pixels = async (base64) => {
            const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
            const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
              { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
            canvas.drawImage(bitmap, 0, 0);
            return { w: bitmap.width, h: bitmap.height,
              data: canvas.getImageData(0, 0, bitmap.width, bitmap.height).data };
          };
          const [x, y] = [await pixels(a), await pixels(b)];
          if (x.w !== y.w || x.h !== y.h) return `${x.w} x ${x.h} against ${y.w} x ${y.h}`;
          let count = 0;
          for (let i = 0; i < x.data.length; i += 1) if (x.data[i] !== y.data[i]) count += 1;
          return count;
        }, [png.toString('base64'), nativePng.toString('base64')]);
        assert.equal(differ, 0, 'the picture against the native PNG');

        await page.locator('#copy-code').click();
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        assert.equal(copied, file.toString('latin1').replace(/\r\n/g, '\n'));
        assert.deepEqual(page.problems, []);
      } finally {
        await page.close();
      }
    });
  }
});
