// The page's entry to the exports and the check (vx_page_export): on an editor's code screen
// it gives the bytes that the native command line gives for the saved file of the same
// pattern, and the same refusals. The page's build has no PNG writer: png says so.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { describe, test } from 'node:test';

import { K, nativeBin, pageSite, runNative, typeScript, waitForCanvas } from './support.mjs';

// On the code screen, waiting at the save question.
const scripts = {
  tile16: { arg: '8', keys: ['3', K.ENTER, 'r', K.RIGHT, 'Y', K.DOWN, 'W', K.ENTER, K.ESC] },
  tile4: { arg: '1', keys: ['2', K.ENTER, '0', K.ENTER, ' ', K.RIGHT, ' ', ' ', K.ENTER, K.ESC] },
};
const requests = {
  tile16: ['--export basic --mode 8', '--export basic --numbers 1000,5 --name P$ --hex',
    '--export data --numbers 100', '--export png --tiled 8x4 --aspect --mode 8',
    '--check --mode 8', '--export freebasic --mode 8', '--export gif', '--help'],
  tile4: ['--export basic --mode 1', '--export data --hex', '--export freebasic --mode 1',
    '--export png --mode 1 --palette 0 --scale 3', '--check --mode 1 --palette 0'],
};

// What the native program gives for the saved file: [status, bytes of stdout or stderr].
function nativeExport(program, request, file) {
  const result = spawnSync(path.join(nativeBin, program), [...request.split(' '), '-'],
    { input: file, timeout: 30000 });
  const bytes = result.status === 0 ? result.stdout
    : Buffer.from(result.stderr.toString('latin1').replace('standard input', 'the code screen')
      .replace(/\n$/, ''), 'latin1');
  return [result.status, [...bytes]];
}

describe('the page exports the code screen\'s pattern', () => {
  const web = pageSite();

  for (const program of ['tile16', 'tile4']) {
    test(program, async () => {
      const { arg, keys } = scripts[program];
      const shown = runNative(program, arg, keys);
      const saved = runNative(program, arg, [...keys, 'Y', 'code.bas', K.ENTER]).files['code.bas'];
      const page = await web.open(program, arg);
      try {
        await typeScript(page, keys);
        assert.equal(await waitForCanvas(page, shown.png), 0, 'the code screen');
        const answers = await page.evaluate((list) => {
          const m = window.vextraPage.page.run.module;
          return list.map((request) => {
            const text = m._malloc(512);
            m.stringToUTF8(request, text, 512);
            const out = m._malloc(8);
            const bytes = m._vx_page_export(text, out, out + 4);
            const length = m.getValue(out, 'i32');
            const status = m.getValue(out + 4, 'i32');
            const copy = Array.from(m.HEAPU8.subarray(bytes, bytes + length));
            m._free(text);
            m._free(out);
            return [status, copy];
          });
        }, requests[program]);
        requests[program].forEach((request, i) => {
          const [status, bytes] = nativeExport(program, request, saved);
          const label = request;
          if (request === '--help') {
            assert.equal(answers[i][0], 2, label);
          } else if (request.startsWith('--export png')) {
            assert.deepEqual(answers[i], [1, [...Buffer.from(`${program}: this build makes no PNG files`)]],
              label);
          } else {
            assert.equal(answers[i][0], status, label);
            assert.deepEqual(answers[i][1], bytes, label);
          }
        });
        assert.deepEqual(page.problems, []);
      } finally {
        await page.close();
      }
    });
  }
});
