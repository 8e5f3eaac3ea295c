// ASKDOC on the page shows, after every key, what the terminal host shows in tmux for the same
// keys: its byte stream on an 80 x 25 console that treats control characters as a terminal
// does.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';

import { nativeBin, pageSite, screenRows, tmuxPane } from './support.mjs';

// Page keys and the names tmux sends them by (End and Esc leave the pager).
const keys = [
  ['PageDown', 'NPage'], ['PageDown', 'NPage'], ['ArrowDown', 'Down'], ['ArrowDown', 'Down'],
  ['PageUp', 'PPage'], ['PageUp', 'PPage'], ['PageUp', 'PPage'], ['PageDown', 'NPage'],
  ['PageDown', 'NPage'], ['PageDown', 'NPage'], ['Home', 'Home'], ['PageDown', 'NPage'],
  ['x', 'x'], ['PageUp', 'PPage'],
];

const web = pageSite();

async function until(read, want, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  let got = await read();
  while (JSON.stringify(got) !== JSON.stringify(want) && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 30));
    got = await read();
  }
  return got;
}

test('ASKDOC pages forward and back as in the terminal', async () => {
  const pane = tmuxPane(path.join(nativeBin, 'askdoc'));
  const page = await web.open('askdoc', '');
  try {
    const pageRows = async () => screenRows(await page.evaluate(() => window.vextraPage.text()));
    const paneRows = () => screenRows(pane.rows().join('\n'));
    let shown = await pageRows();
    assert.match(shown.join('\n'), /Press {2}Home {2}PgDn/);
    assert.deepEqual(await until(paneRows, shown), shown, 'the first page');
    const seen = new Set([shown.join('\n')]);
    for (const [pageKey, tmuxKey] of keys) {
      await page.keyboard.press(pageKey);
      pane.send(tmuxKey);
      shown = await pageRows();
      assert.deepEqual(await until(paneRows, shown), shown, `after ${pageKey}`);
      seen.add(shown.join('\n'));
    }
    assert.ok(seen.size >= 5, 'the keys showed several different pages');

    await page.keyboard.press('End');
    await page.waitForFunction(() => window.vextraPage.status === 'ended');
    assert.deepEqual(page.problems, []);
  } finally {
    pane.close();
    await page.close();
  }
});
