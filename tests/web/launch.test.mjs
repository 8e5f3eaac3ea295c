// The page's address: which program it starts, with which argument, and what it refuses.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { launchSearch, parseLaunch } from '../../web/launch.mjs';

test('the address names the program and its argument', () => {
  const cases = [
    ['', { program: null, arg: '', error: null }],
    ['?', { program: null, arg: '', error: null }],
    ['?arg=8', { program: null, arg: '', error: null }],
    ['?program=tile16', { program: 'tile16', title: 'TILE16', arg: '' }],
    ['?program=tile16&arg=8', { program: 'tile16', arg: '8' }],
    ['?program=TILE4&arg=1', { program: 'tile4', title: 'TILE4', arg: '1' }],
    ['?program=%20tile4%20&arg=2', { program: 'tile4', arg: '2' }],
    ['?program=tile16&arg=%20%208%20', { program: 'tile16', arg: '  8 ' }],
    ['?program=tile16&arg=+9', { program: 'tile16', arg: ' 9' }],
    ['?program=tile16&arg=8x', { program: 'tile16', arg: '8x' }],
    ['?program=tile16&arg=%E9', { program: 'tile16', arg: '\uFFFD' }],  // not UTF-8
    ['?program=tile16&arg=%C3%A9', { program: 'tile16', arg: 'é' }],
    ['?program=tile16&arg=8&arg=9', { program: 'tile16', arg: '8' }],
    ['?program=tile16&program=tile4', { program: 'tile16' }],
    ['?program=askdoc&arg=8', { program: 'askdoc', title: 'ASKDOC', arg: '' }],
    ['?program=tile16&arg=' + '9'.repeat(126), { program: 'tile16', arg: '9'.repeat(126) }],
  ];
  for (const [search, expected] of cases) {
    const got = parseLaunch(search);
    for (const [key, value] of Object.entries(expected)) {
      assert.deepEqual(got[key], value, `${search}: ${key}`);
    }
    if (expected.program) assert.equal(got.error, null, search);
  }
});

test('what the address cannot ask for shows the picker with a reason', () => {
  const cases = [
    ['?program=tile8', /no program "tile8".*tile16, tile4 or askdoc/],
    ['?program=../tile16', /no program/],
    ['?program=constructor', /no program/],
    ['?program=__proto__', /no program/],
    ['?program=tile16&arg=' + '9'.repeat(127), /127 characters.*at most 126/],
    ['?program=tile16&arg=8%0D', /control character/],
    ['?program=tile16&arg=%00', /control character/],
    ['?program=tile4&arg=%7F', /control character/],
  ];
  for (const [search, reason] of cases) {
    const got = parseLaunch(search);
    assert.equal(got.program, null, search);
    assert.match(got.error, reason, search);
  }
});

test('the picker builds the address that starts the program', () => {
  for (const [program, arg] of [['tile16', '8'], ['tile4', ''], ['tile16', ' 8 &x=1+é']]) {
    const search = launchSearch(program, arg);
    const got = parseLaunch(search);
    assert.equal(got.program, program, search);
    assert.equal(got.arg, arg, search);
  }
  assert.equal(launchSearch('tile16', '8'), '?program=tile16&arg=8');
});
