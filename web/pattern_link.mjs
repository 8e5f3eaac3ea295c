// A link that carries a pattern: ?program=tile16&arg=8&pattern=TEXT, where TEXT is the bytes of
// the pattern's file (the BASIC lines the editors save) in base64url: RFC 4648's URL-safe
// alphabet (A-Z a-z 0-9 - _), no padding, so that the text needs no escaping in an address. The
// page writes the bytes into the program's file system as PATTERN_FILE and starts the editor on
// it, as `tile16 8 pattern.bas` would, so the program's own reader judges the bytes. Shared by
// the page and its tests, so it touches no page.

export const PATTERN_FILE = 'pattern.bas';
// The editors save at most 16 lines of about 70 bytes; a link of this many characters holds
// 12 KiB, far more than any pattern, and stays within what browsers and mail keep of a link.
export const MAX_PATTERN_TEXT = 16384;

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
const VALUE = new Map([...ALPHABET].map((c, i) => [c, i]));

export function encodePattern(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8) | (bytes[i + 2] ?? 0);
    const chars = Math.min(4, Math.ceil(((bytes.length - i) * 8) / 6));
    for (let k = 0; k < chars; k += 1) text += ALPHABET[(n >> (18 - 6 * k)) & 63];
  }
  return text;
}

// { bytes } for text in the encoding above, else { error }: a sentence for the user. Only the
// one form is taken (no padding, no other alphabet, the unused low bits of the last character
// zero), so that every pattern has exactly one link.
export function decodePattern(text) {
  const bad = (why) => ({ error: `The link's pattern ${why}.` });
  if (typeof text !== 'string' || text.length === 0) return bad('is empty');
  if (text.length > MAX_PATTERN_TEXT) {
    return bad(`is ${text.length} characters long; a link's pattern holds at most ` +
      `${MAX_PATTERN_TEXT}`);
  }
  for (const c of text) {
    if (!VALUE.has(c)) {
      return bad('holds a character that is not one of A-Z, a-z, 0-9, "-" and "_"');
    }
  }
  if (text.length % 4 === 1) return bad('is cut short');
  const bytes = new Uint8Array(Math.floor((text.length * 6) / 8));
  let bits = 0;
  let held = 0;
  let at = 0;
  for (const c of text) {
    held = (held << 6) | VALUE.get(c);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes[at++] = (held >> bits) & 255;
      held &= (1 << bits) - 1;
    }
  }
  if (held !== 0) return bad('is cut short');
  return { bytes };
}

// The link to the page at base (an address without its query) that opens program in mode with
// the pattern's file bytes.
export function patternLink(base, program, mode, bytes) {
  const params = new URLSearchParams({ program, arg: String(mode), pattern: encodePattern(bytes) });
  return `${base}?${params}`;
}

// The BASIC lines of the code screen, as the file that saving them would write (each line ended
// by CR LF), from the screen's text rows (trailing blanks trimmed); null when the screen shows
// none. The lines start at the first row that assigns a CHR$ term to a string variable; a line
// longer than the screen's 80 columns goes on in the rows below, which hold nothing but what
// the terms are made of (upper-case letters, digits, $ ( ) + & and blanks).
export function codeFromScreen(text, columns = 80) {
  const rows = text.split('\n');
  const start = /^\s*(\d+\s+)?(LET\s+)?[A-Z][A-Z0-9]*\$\s*=\s*(CHR\$|[A-Z][A-Z0-9]*\$\s*\+)/;
  const rest = /^[A-Z0-9$()+& ]+$/;
  const lines = [];
  for (const row of rows) {
    if (start.test(row)) {
      lines.push(row);
    } else if (lines.length > 0 && rest.test(row) && !row.includes('$ =')) {
      lines[lines.length - 1] = lines[lines.length - 1].padEnd(columns, ' ') + row;
    } else if (lines.length > 0) {
      break;
    }
  }
  if (lines.length === 0 || !lines.some((line) => line.includes('CHR$('))) return null;
  const file = lines.map((line) => `${line.trimEnd()}\r\n`).join('');
  return Uint8Array.from(file, (c) => c.charCodeAt(0) & 255);
}

// The screen mode at the start of an argument ("8" of "8 x.bas"), or '' when it has none.
export function argumentMode(arg) {
  const match = /^\s*(\d+)/.exec(arg);
  return match ? match[1] : '';
}

// The pattern that an address carries, for the program and argument it starts (launch, as
// parseLaunch gives them): { arg, files } with the argument the program gets and the files to
// put into its file system first, or { error } (a sentence for the user; nothing starts).
export function linkedPattern(search, launch) {
  const text = new URLSearchParams(search).get('pattern');
  if (text === null) return { arg: launch.arg, files: [] };
  if (launch.program !== 'tile16' && launch.program !== 'tile4') {
    return { error: 'A link with a pattern opens tile16 or tile4.' };
  }
  const mode = argumentMode(launch.arg);
  if (mode === '' || launch.arg.trim() !== mode) {
    return { error: 'With a pattern, the argument is the screen mode alone (arg=8).' };
  }
  const decoded = decodePattern(text);
  if (decoded.error) return { error: decoded.error };
  return { arg: `${mode} ${PATTERN_FILE}`, files: [{ name: PATTERN_FILE, bytes: decoded.bytes }] };
}
