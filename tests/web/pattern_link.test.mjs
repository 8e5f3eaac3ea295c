// The link that carries a pattern: base64url of the file's bytes, decoded strictly; what the
// address gives the editor; and the code screen read back as the file it would save.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  MAX_PATTERN_TEXT, codeFromScreen, decodePattern, encodePattern, linkedPattern, patternLink,
} from '../../web/pattern_link.mjs';
import { parseLaunch } from '../../web/launch.mjs';
import { repo } from './support.mjs';

const bytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));

test('bytes go into the link and come back the same', () => {
  const cases = [
    ['', ''], ['f', 'Zg'], ['fo', 'Zm8'], ['foo', 'Zm9v'], ['foob', 'Zm9vYg'],
    ['\xfb\xff\xfe', '-__-'], ['\x00', 'AA'], ['PATTERN$ = CHR$(1)\r\n', 'UEFUVEVSTiQgPSBDSFIkKDEpDQo'],
  ];
  for (const [text, encoded] of cases) {
    assert.equal(encodePattern(bytes(text)), encoded, JSON.stringify(text));
    if (text !== '') assert.deepEqual(decodePattern(encoded).bytes, bytes(text), encoded);
  }
  for (const name of ['bricks.bas', 'checker.bas', 'dots.bas', 'crosses.bas']) {
    const file = new Uint8Array(fs.readFileSync(path.join(repo, 'examples', name)));
    const text = encodePattern(file);
    assert.match(text, /^[A-Za-z0-9_-]+$/, `${name}: URL-safe`);
    assert.deepEqual(decodePattern(text).bytes, file, name);
  }
});

test('anything but the one form is refused with a sentence', () => {
  const cases = [
    ['', /is empty/],
    ['Zg==', /holds a character/],             // padding
    ['Zm9v+A', /holds a character/],           // the other alphabet
    ['Zm9v/A', /holds a character/],
    ['Zm 9v', /holds a character/],
    ['<script>alert(1)</script>', /holds a character/],
    ['Zm9vY', /cut short/],                    // a length no bytes give
    ['Zh', /cut short/],                       // low bits that no byte holds
    ['A'.repeat(MAX_PATTERN_TEXT + 4), /characters long/],
  ];
  for (const [text, message] of cases) {
    const got = decodePattern(text);
    assert.equal(got.bytes, undefined, JSON.stringify(text));
    assert.match(got.error, message, JSON.stringify(text));
    assert.doesNotMatch(got.error, /\n/, 'one line');
    assert.ok(!got.error.includes(text) || text === '', 'the value is not repeated back');
  }
});

test('the address with a pattern starts the editor on the file', () => {
  const file = bytes('PATTERN$ = CHR$(255)\r\n');
  const link = patternLink('http://example.org/vextra.html', 'tile4', '2', file);
  assert.equal(link, `http://example.org/vextra.html?program=tile4&arg=2&pattern=${encodePattern(file)}`);
  const search = new URL(link).search;
  assert.deepEqual(linkedPattern(search, parseLaunch(search)),
    { arg: '2 pattern.bas', files: [{ name: 'pattern.bas', bytes: file }] });
  const cases = [
    ['?program=tile16&arg=8', { arg: '8', files: [] }],
    ['?program=tile16&arg=%209%20&pattern=Zm9v', { arg: '9 pattern.bas' }],
    ['?program=askdoc&pattern=Zm9v', { error: /opens tile16 or tile4/ }],
    ['?program=tile16&pattern=Zm9v', { error: /screen mode alone/ }],
    ['?program=tile16&arg=8%20x.bas&pattern=Zm9v', { error: /screen mode alone/ }],
    ['?program=tile16&arg=8&pattern=', { error: /is empty/ }],
    ['?program=tile16&arg=8&pattern=%3Cimg%20src%3Dx%3E', { error: /holds a character/ }],
  ];
  for (const [query, expected] of cases) {
    const got = linkedPattern(query, parseLaunch(query));
    for (const [key, value] of Object.entries(expected)) {
      if (value instanceof RegExp) assert.match(got[key], value, `${query}: ${key}`);
      else assert.deepEqual(got[key], value, `${query}: ${key}`);
    }
  }
});

test('the code screen gives back the lines the save would write', () => {
  const tile16 = [
    ' Vextra Utilities for Basic       EGA/VGA PATTERNS',
    'If you would like to use the pattern you just created to fill an object in',
    'your QuickBasic program, include the following code:',
    'PATTERN$ = CHR$(63) + CHR$(127) + CHR$(255) + CHR$(64)',
    'PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)',
    'Where PATTERN$ is the variable you use for the color argument.',
    'EX: PAINT (h,v), PATTERN$, bordercolor',
    '',
    'Would you like to save the code to disk as a text file?',
  ].join('\n');
  assert.equal(String.fromCharCode(...codeFromScreen(tile16)),
    'PATTERN$ = CHR$(63) + CHR$(127) + CHR$(255) + CHR$(64)\r\n' +
    'PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)\r\n');
  // TILE4's one line, longer than the screen, goes on in the next row; the wrap falls on a
  // blank here, which the screen's text has trimmed.
  const line = 'PATTERN$ = CHR$(129) + CHR$(129) + CHR$(129) + CHR$(24) + CHR$(24) + ' +
    'CHR$(36) + CHR$(66) + CHR$(129)';
  assert.equal(line[79], ' ');
  const tile4 = ['your QuickBasic program, include the following code:', '',
    line.slice(0, 80).trimEnd(), line.slice(80), '',
    'Where PATTERN$ is the variable you use in your PAINT statement.'].join('\n');
  assert.equal(String.fromCharCode(...codeFromScreen(tile4)), `${line}\r\n`);
  assert.equal(codeFromScreen('Enter pattern size (1 - 16 rows):'), null);
  assert.equal(codeFromScreen(''), null);
});
