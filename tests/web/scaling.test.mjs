// The picture at whole device pixels: a one-pixel checker in every mode, opened by a link, at
// several window sizes and pixel densities, read back from screenshots. Where a whole-number
// pair near 4:3 fits, every PC pixel covers exactly that block of device pixels; elsewhere the
// picture is the largest 4:3 box; around it the bars are black.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { encodePattern } from '../../web/pattern_link.mjs';
import { pageSite, typeScript, K } from './support.mjs';

const lines = (rows) => rows.map((bytes, i) =>
  `${i === 0 ? 'PATTERN$ = ' : 'PATTERN$ = PATTERN$ + '}${bytes.map((b) => `CHR$(${b})`).join(' + ')}\r\n`).join('');
const tile4Line = (bytes) => `PATTERN$ = ${bytes.map((b) => `CHR$(${b})`).join(' + ')}\r\n`;
const fileBytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));

// A one-pixel checker of white (or colour 3) and black in each mode; the preview viewport
// (tile16/layout.h, tile4/layout.h) less its edge, where the checker shows.
const checkers = [
  { program: 'tile16', mode: '7', file: lines([[170, 170, 170, 170], [85, 85, 85, 85]]),
    preview: [182, 26, 298, 118] },
  { program: 'tile16', mode: '8', file: lines([[170, 170, 170, 170], [85, 85, 85, 85]]),
    preview: [322, 26, 598, 138] },
  { program: 'tile16', mode: '9', file: lines([[170, 170, 170, 170], [85, 85, 85, 85]]),
    preview: [322, 44, 598, 268] },
  { program: 'tile4', mode: '1', file: tile4Line([204, 51]), palette: '1',
    preview: [182, 26, 298, 158] },
  { program: 'tile4', mode: '2', file: tile4Line([170, 85]), preview: [322, 26, 620, 158] },
];

// Reads the screen back: { exact, across, down, unevenBlocks, wrongColours, notBlack, box,
// room } with the counts of device pixels that break the rule.
async function readBack(page, preview) {
  await page.evaluate(() => document.activeElement?.blur());
  // The new size's layout, and a frame drawn with it.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() =>
    requestAnimationFrame(() => setTimeout(r, 50)))));
  const shot = await page.screenshot();
  return page.evaluate(async ({ base64, preview }) => {
    const ratio = window.devicePixelRatio;
    const fit = window.vextraPage.page.devices.fit;
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(base64),
      (c) => c.charCodeAt(0))], { type: 'image/png' }));
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    scratch.drawImage(bitmap, 0, 0);
    const shot = scratch.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const at = (x, y) => {
      const i = (y * bitmap.width + x) * 4;
      return (shot[i] << 16) | (shot[i + 1] << 8) | shot[i + 2];
    };
    const canvas = document.getElementById('canvas');
    const frame = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const framePixel = (x, y) => {
      const i = (y * canvas.width + x) * 4;
      return (frame[i] << 16) | (frame[i + 1] << 8) | frame[i + 2];
    };
    const stage = document.getElementById('stage').getBoundingClientRect();
    const room = document.getElementById('screen').getBoundingClientRect();
    const box = { left: stage.left * ratio, top: stage.top * ratio, width: stage.width * ratio,
      height: stage.height * ratio };
    // Where the picture starts: the stage's corner, which the browser may place a device pixel
    // off when the CSS position has a fraction; the blocks are measured from where they are.
    const measure = (left, top, limit) => {
      let unevenBlocks = 0;
      let wrongColours = 0;
      for (let y = 0; y < fit.height && unevenBlocks <= limit; y += 1) {
        for (let x = 0; x < fit.width; x += 1) {
          const px = Math.floor(x / fit.across);
          const py = Math.floor(y / fit.down);
          const corner = at(left + px * fit.across, top + py * fit.down);
          if (at(left + x, top + y) !== corner) unevenBlocks += 1;
          const [x1, y1, x2, y2] = preview;
          if (px >= x1 && px <= x2 && py >= y1 && py <= y2 && corner !== framePixel(px, py)) {
            wrongColours += 1;
          }
        }
      }
      return { left, top, unevenBlocks, wrongColours };
    };
    let best = { left: Math.round(box.left), top: Math.round(box.top), unevenBlocks: 0,
      wrongColours: 0 };
    if (fit.exact) {
      best = null;
      for (const dy of [0, 1, -1]) {
        for (const dx of [0, 1, -1]) {
          const got = measure(Math.round(box.left) + dx, Math.round(box.top) + dy,
            best ? best.unevenBlocks + best.wrongColours : Infinity);
          if (!best || got.unevenBlocks + got.wrongColours <
            best.unevenBlocks + best.wrongColours) best = got;
        }
      }
    }
    const { left, top, unevenBlocks, wrongColours } = best;
    // The room around the picture, a device pixel clear of its edge.
    let notBlack = 0;
    const r = { left: Math.ceil(room.left * ratio), top: Math.ceil(room.top * ratio),
      right: Math.floor(room.right * ratio), bottom: Math.floor(room.bottom * ratio) };
    for (let y = r.top; y < r.bottom; y += 1) {
      for (let x = r.left; x < r.right; x += 1) {
        const inside = x >= left - 1 && x <= left + fit.width && y >= top - 1 &&
          y <= top + fit.height;
        if (!inside && at(x, y) !== 0) notBlack += 1;
      }
    }
    return { exact: fit.exact, across: fit.across, down: fit.down, width: fit.width,
      height: fit.height, unevenBlocks, wrongColours, notBlack, box,
      room: { left: room.left * ratio, top: room.top * ratio, width: room.width * ratio,
        height: room.height * ratio },
      frame: { width: canvas.width, height: canvas.height } };
  }, { base64: shot.toString('base64'), preview });
}

function checkScales(web, sizes) {
  for (const checker of checkers) {
    test(`${checker.program} ${checker.mode}: a one-pixel checker`, async () => {
      const address = `${web.url}?program=${checker.program}&arg=${checker.mode}&pattern=` +
        encodePattern(fileBytes(checker.file));
      const page = await web.context.newPage();
      try {
        await page.goto(address);
        if (checker.palette) {
          await page.waitForFunction(() => window.vextraPage.presents > 0);
          await page.locator('#canvas').focus();
          await typeScript(page, [checker.palette, K.ENTER]);
        }
        await page.waitForFunction(() =>
          document.getElementById('keys').dataset.awaiting === 'grid');
        let exactSeen = 0;
        for (const [width, height] of sizes) {
          await page.setViewportSize({ width, height });
          const seen = await readBack(page, checker.preview);
          const size = `${width} x ${height}`;
          assert.ok(seen.width <= seen.room.width && seen.height <= seen.room.height,
            `${size}: fits`);
          assert.ok(Math.abs(seen.box.width - seen.width) < 0.01 &&
            Math.abs(seen.box.height - seen.height) < 0.01, `${size}: whole device pixels`);
          assert.equal(seen.notBlack, 0, `${size}: black around the picture`);
          if (seen.exact) {
            exactSeen += 1;
            assert.equal(seen.width, seen.frame.width * seen.across, `${size}: across`);
            assert.equal(seen.height, seen.frame.height * seen.down, `${size}: down`);
            assert.equal(seen.unevenBlocks, 0,
              `${size}: every PC pixel ${seen.across} x ${seen.down} device pixels`);
            assert.equal(seen.wrongColours, 0, `${size}: the checker as the frame holds it`);
          } else {
            assert.equal(seen.width * 3, seen.height * 4, `${size}: 4:3 where no pair fits`);
          }
          assert.ok(Math.abs(seen.box.left + seen.box.width / 2 -
            (seen.room.left + seen.room.width / 2)) <= 1, `${size}: centred across`);
          assert.ok(Math.abs(seen.box.top + seen.box.height / 2 -
            (seen.room.top + seen.room.height / 2)) <= 1, `${size}: centred down`);
        }
        assert.ok(exactSeen >= 1, 'some of the sizes have a whole-number pair');
      } finally {
        await page.close();
      }
    });
  }
}

describe('one CSS pixel a device pixel', () => {
  const web = pageSite({ device: { viewport: { width: 1400, height: 1300 } } });
  checkScales(web, [[1400, 1300], [2000, 1600], [960, 760], [500, 700], [1300, 500]]);
});

describe('two device pixels to the CSS pixel', () => {
  const web = pageSite({ device: { viewport: { width: 1000, height: 800 },
    deviceScaleFactor: 2 } });
  checkScales(web, [[1000, 800], [1200, 1000], [600, 900]]);
});

// The picture shown is kept up by the rows that change (a blink's turn, a key's): at every
// scale, whole-number or smooth, it equals the picture drawn whole from the frame.
describe('the picture kept up by the rows that changed', () => {
  const web = pageSite({ device: { viewport: { width: 1280, height: 720 } } });
  test('TILE16 8: blinks and keys at smooth and whole-number scales', async () => {
    const page = await web.open('tile16', '8');
    try {
      await typeScript(page, ['3', K.ENTER]);
      await page.waitForFunction(() =>
        document.getElementById('keys').dataset.awaiting === 'grid');
      const keys = [K.RIGHT, K.DOWN, 'r', K.DOWN, K.ENTER, K.DOWN, 'Y', K.RIGHT, K.ENTER,
        K.DOWN, K.DOWN, K.LEFT];
      const scales = new Set();
      for (const [width, height] of [[1280, 720], [700, 500], [1600, 1200]]) {
        await page.setViewportSize({ width, height });
        for (const key of keys) {
          await typeScript(page, [key]);
          await page.waitForTimeout(120);  // the box turns on the way
        }
        await page.waitForTimeout(400);
        const seen = await page.evaluate(() => {
          const view = document.getElementById('view');
          const context = view.getContext('2d');
          const kept = context.getImageData(0, 0, view.width, view.height).data;
          const devices = window.vextraPage.page.devices;
          devices.picture();
          const whole = context.getImageData(0, 0, view.width, view.height).data;
          let differ = 0;
          for (let i = 0; i < kept.length; i += 1) if (kept[i] !== whole[i]) differ += 1;
          return { exact: devices.fit.exact, differ };
        });
        scales.add(seen.exact);
        assert.equal(seen.differ, 0, `${width} x ${height} (${seen.exact ? 'whole-number' :
          'smooth'} scale): the picture kept up equals the picture drawn whole`);
      }
      assert.equal(scales.size, 2, 'both kinds of scale seen');
    } finally {
      await page.close();
    }
  });
});
