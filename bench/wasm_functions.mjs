// The code size of a WebAssembly program's functions, by the names in its name section (a link
// with --profiling-funcs keeps them), grouped by where they come from, largest first; for
// finding what makes the page's programs large (docs/decisions.md, "The page"). For example:
//   cmake -S . -B /tmp/web-names -DCMAKE_TOOLCHAIN_FILE=... -DCMAKE_BUILD_TYPE=MinSizeRel \
//     -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs -DVEXTRA_GLYPH_TABLES=...  (as make web does)
//   node bench/wasm_functions.mjs /tmp/web-names/bin/tile16.wasm [--list N]
// --list N also prints the N largest functions. The instrumentation of ASYNCIFY is inside the
// functions it instruments: compare with a link with -sASYNCIFY=0 to see it.
import fs from 'node:fs';

const [file, ...rest] = process.argv.slice(2);
if (!file) {
  console.error('usage: node bench/wasm_functions.mjs PROGRAM.wasm [--list N]');
  process.exit(2);
}
const listIndex = rest.indexOf('--list');
const listCount = listIndex >= 0 ? Number(rest[listIndex + 1]) : 0;
const bytes = fs.readFileSync(file);

let at = 8;
const u32 = () => {
  let result = 0;
  let shift = 0;
  for (;;) {
    const byte = bytes[at++];
    result += (byte & 0x7f) * 2 ** shift;
    shift += 7;
    if (byte < 0x80) return result;
  }
};
const text = (length) => bytes.toString('utf8', at, (at += length));

let imported = 0;
const bodies = [];
const names = new Map();
const sections = [];
while (at < bytes.length) {
  const id = bytes[at++];
  const size = u32();
  const end = at + size;
  sections.push({ id, size });
  if (id === 2) {
    for (let count = u32(); count > 0; count--) {
      text(u32());
      text(u32());
      const kind = bytes[at++];
      if (kind === 0) { imported++; u32(); }
      else if (kind === 1) { at++; const flags = u32(); u32(); if (flags & 1) u32(); }
      else if (kind === 2) { const flags = u32(); u32(); if (flags & 1) u32(); }
      else if (kind === 3) { at += 2; }
      else if (kind === 4) { at++; u32(); }
    }
  } else if (id === 10) {
    for (let count = u32(); count > 0; count--) {
      const length = u32();
      bodies.push(length);
      at += length;
    }
  } else if (id === 0) {
    const name = text(u32());
    if (name === 'name') {
      while (at < end) {
        const kind = bytes[at++];
        const length = u32();
        const subEnd = at + length;
        if (kind === 1) {
          for (let count = u32(); count > 0; count--) {
            const index = u32();
            names.set(index, text(u32()));
          }
        }
        at = subEnd;
      }
    }
  }
  at = end;
}

// The first matching origin names a function's group.
const either = (...parts) => new RegExp(parts.join('|'));
const ORIGINS = [
  ['ASYNCIFY runtime', /^asyncify_/],
  ['C++ exceptions and invoke_ thunks',
    either('^(invoke_|dynCall_)', '__cxa_', '__cxxabiv1', '_Unwind', '__gxx_personality')],
  ['iostream/locale/streams',
    either('std::__2::(basic_[io]?(string)?stream|basic_(stream|string)buf|basic_ios|ios_base)',
      'std::__2::(locale|ctype|num_put|num_get|codecvt|numpunct|moneypunct|money_|time_get)',
      'std::__2::(time_put|collate|messages|__num_put|__num_get|__stdinbuf|__stdoutbuf)',
      'std::__2::(basic_filebuf|ostreambuf_iterator|istreambuf_iterator|use_facet)',
      '^__(newlocale|freelocale|uselocale)', 'sentry')],
  ['printf/strtod/scanf',
    either('printf', '^fmt_', '^pop_arg', '^out$', '^pad$', '^getint$', 'strto[dfl]', 'scanf',
      '^__floatscan', '^decfloat', '^hexfloat', '^scanexp', '^__shgetc', '^__shlim', '^__intscan',
      '^frexp', '^__fwritex', '^__towrite', '^fputs', '^fwrite')],
  ['libc++ strings/vectors/other std', either('^std::', '^operator (new|delete)', '^__cxx')],
  ['libc/emscripten',
    either('^(mem|str|__|_emscripten|emscripten_|em_|emmalloc|malloc|free|realloc|calloc|sbrk)',
      '^(fd_|__wasi|wasi|_start|stackAlloc|stackSave|stackRestore|getenv|abort|fflush|fopen)',
      '^(fclose|fread|fseek|ftell|open|close|read|write|lseek|stat|fstat|lstat|mkdir|rename)',
      '^(unlink|isatty|errno|clock|time|localtime|gmtime|mktime|tzset|qsort|bsearch|rand|srand)',
      '^(iswspace|isspace|tolower|toupper|wc|mb|btowc|setlocale|nl_langinfo|catgets|wmem|wcs)')],
  ['our code', either('^(vx::|editor::|askdoc::|tile16::|tile4::|vx_|main$|__original_main)',
    '^\\(anonymous namespace\\)')],
];

const groups = new Map();
const functions = [];
bodies.forEach((size, index) => {
  const name = names.get(imported + index) ?? `function ${imported + index}`;
  // An ASYNCIFY-instrumented function keeps its name; the instrumentation is inside its body.
  const origin = ORIGINS.find(([, pattern]) => pattern.test(name))?.[0] ?? 'other';
  const group = groups.get(origin) ?? { size: 0, count: 0 };
  group.size += size;
  group.count += 1;
  groups.set(origin, group);
  functions.push({ name, size, origin });
});

const total = bodies.reduce((a, b) => a + b, 0);
const SECTION_NAMES = { 0: 'custom (names)', 1: 'types', 2: 'imports', 3: 'functions',
  7: 'exports', 9: 'elements', 10: 'code', 11: 'data' };
console.log(`${file}: ${bytes.length} bytes, code ${total} bytes in ${bodies.length} functions`);
for (const { id, size } of sections) {
  if (size > 1024) console.log(`  section ${SECTION_NAMES[id] ?? id}: ${size} bytes`);
}
const pad = (value, width) => String(value).padStart(width);
for (const [origin, { size, count }] of [...groups].sort((a, b) => b[1].size - a[1].size)) {
  console.log(`  ${origin.padEnd(34)} ${pad(size, 8)} bytes  ${pad(count, 5)} functions  ` +
    `${(100 * size / total).toFixed(1)} %`);
}
if (listCount > 0) {
  console.log(`The ${listCount} largest:`);
  const largest = functions.sort((a, b) => b.size - a.size).slice(0, listCount);
  for (const { name, size, origin } of largest) {
    console.log(`  ${pad(size, 7)}  ${origin.padEnd(34)} ${name.slice(0, 150)}`);
  }
}
