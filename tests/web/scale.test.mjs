// The picture's scale in a box of device pixels: whole numbers across and down within 15 % of
// 4:3, the largest that fits, else the largest 4:3 box drawn by whole numbers and then smoothly.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pictureScale, shapeError } from '../../web/scale.mjs';

test('whole-number pairs near 4:3, the largest that fits', () => {
  // [frame, box, expected]
  const cases = [
    // 640 x 200 (modes 2 and 8): a pixel 2.4 times higher than wide at 4:3.
    [[640, 200], [1280, 1000], { exact: true, across: 2, down: 5, width: 1280, height: 1000 }],
    [[640, 200], [1919, 1400], { exact: true, across: 2, down: 5 }],
    [[640, 200], [1920, 1400], { exact: true, across: 3, down: 7, width: 1920, height: 1400 }],
    // 640 x 350 (mode 9): 2 x 3 is 9 % off 4:3, 1 x 1 27 %.
    [[640, 350], [1280, 1050], { exact: true, across: 2, down: 3 }],
    [[640, 350], [2000, 1100], { exact: true, across: 2, down: 3 }],
    [[640, 350], [2000, 1400], { exact: true, across: 3, down: 4 }],
    // 320 x 200 (modes 1 and 7): 1 x 1 is 20 % off; 2 x 2 the same shape; 4 x 5 is 4 %.
    [[320, 200], [1280, 1000], { exact: true, across: 4, down: 5 }],
    [[320, 200], [1000, 800], { exact: true, across: 3, down: 4, width: 960, height: 800 }],
    // Of equal size the nearer 4:3: 640 x 400 at 4 x 5 (4 %) rather than 5 x 4.
    [[640, 400], [2600, 2600], { exact: true, across: 4, down: 5 }],
  ];
  for (const [[fw, fh], [bw, bh], expected] of cases) {
    const got = pictureScale(fw, fh, bw, bh);
    for (const [key, value] of Object.entries(expected)) {
      assert.equal(got[key], value, `${fw} x ${fh} in ${bw} x ${bh}: ${key}`);
    }
    assert.ok(got.width <= bw && got.height <= bh, `${fw} x ${fh} in ${bw} x ${bh}: fits`);
    assert.ok(shapeError(got.width, got.height) <= 0.15, `${fw} x ${fh} in ${bw} x ${bh}: shape`);
  }
});

test('where no pair fits, the largest 4:3 box with a whole-number prescale', () => {
  const cases = [
    // A phone: 390 CSS px at 3 device pixels each.
    [[640, 200], [1170, 877], { across: 1, down: 4, width: 1168, height: 876 }],
    [[640, 350], [1170, 877], { across: 1, down: 2, width: 1168, height: 876 }],
    [[640, 200], [960, 700], { across: 1, down: 3, width: 932, height: 699 }],
    // Smaller than the frame: no prescale, only the smooth step.
    [[640, 400], [320, 240], { across: 1, down: 1, width: 320, height: 240 }],
  ];
  for (const [[fw, fh], [bw, bh], expected] of cases) {
    const got = pictureScale(fw, fh, bw, bh);
    assert.deepEqual(got, { exact: false, ...expected }, `${fw} x ${fh} in ${bw} x ${bh}`);
    assert.equal(got.width * 3, got.height * 4, 'exactly 4:3');
  }
  assert.equal(pictureScale(640, 200, 2, 1), null, 'no room');
  assert.equal(pictureScale(640, 200, 0, 0), null, 'no room');
});
