// The single file, opened straight from disk: TILE16's usage screen, and the typical run that
// ends in a download of the native program's file.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { K, launchBrowser, openProgram, pageAddress, runNative, site, typeScript,
  waitForCanvas } from './support.mjs';

const single = pathToFileURL(path.join(site, 'vextra.html')).href;

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

test('vextra.html?program=tile16 from disk shows the usage screen', async () => {
  const native = runNative('tile16', '', []);
  const page = await openProgram(browser.context, pageAddress(single, 'tile16', ''));
  try {
    assert.equal(await waitForCanvas(page, native.png), 0);
    await page.waitForFunction(() => window.vextraPage.status === 'ended');
  } finally {
    await page.close();
  }
});

test('vextra.html?program=tile16&arg=8 from disk saves out.bas as a download', async () => {
  const keys = ['3', K.ENTER, 'r', K.RIGHT, 'Y', K.ENTER, K.ESC, 'Y', 'out.bas', K.ENTER];
  const native = runNative('tile16', '8', keys);
  const expected = 'PATTERN$ = CHR$(63) + CHR$(127) + CHR$(255) + CHR$(64)\r\n' +
    'PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)\r\n' +
    'PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)\r\n';
  assert.equal(native.files['out.bas'].toString('latin1'), expected);

  const page = await openProgram(browser.context, pageAddress(single, 'tile16', '8'));
  try {
    const download = page.waitForEvent('download');
    await typeScript(page, keys);
    const file = await download;
    assert.equal(file.suggestedFilename(), 'out.bas');
    assert.equal(fs.readFileSync(await file.path()).toString('latin1'), expected);
    assert.equal(await waitForCanvas(page, native.png), 0, 'the screen after saving');
    assert.deepEqual(page.problems, []);
  } finally {
    await page.close();
  }
});

test('index.html from disk says to open vextra.html', async () => {
  const page = await browser.context.newPage();
  try {
    await page.goto(pageAddress(pathToFileURL(path.join(site, 'index.html')).href, 'tile16', '8'));
    await page.waitForFunction(() => window.vextraPage.status === 'failed');
    assert.match(await page.locator('#note').textContent(), /open vextra\.html/);
  } finally {
    await page.close();
  }
});
