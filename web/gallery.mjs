// The picker's starter patterns (the package's examples/, built into the page as starters.mjs):
// each a link that opens it in its editor and mode, with a thumbnail that the editor itself
// draws. For the thumbnail the page runs the editor, unseen, on the pattern's file until it
// waits on its grid, and takes the preview from the editor screen: the pattern tiled by the
// program's own PAINT.
import { STARTERS } from './starters.mjs';
import { patternLink } from './pattern_link.mjs';

// The preview viewports of the editor screens, corners inclusive (tile16/layout.h,
// tile4/layout.h), and how much higher than wide a PC pixel of the mode shows at 4:3.
const PREVIEWS = {
  'tile16 7': { area: [180, 24, 300, 120], tall: 1.2 },
  'tile16 8': { area: [320, 24, 600, 140], tall: 2.4 },
  'tile16 9': { area: [320, 42, 600, 270], tall: 1.37 },
  'tile4 1': { area: [180, 24, 300, 160], tall: 1.2 },
  'tile4 2': { area: [320, 24, 622, 160], tall: 2.4 },
};
const GALLERY_HOME = '/home/web_user/';

export function starterBytes(starter) {
  const hex = starter.hex;
  const bytes = new Uint8Array(hex.length / 2);
  for (let i = 0; i < bytes.length; i += 1) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
  return bytes;
}

// Fills list with the starters, each an item with a link to the page at base; loadFactory
// gives a program's factory (as the page loads it).
export function showGallery(list, base, loadFactory) {
  for (const starter of STARTERS) {
    const bytes = starterBytes(starter);
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = patternLink(base, starter.program, starter.mode, bytes);
    link.dataset.starter = starter.name;
    const preview = PREVIEWS[`${starter.program} ${starter.mode}`];
    const canvas = document.createElement('canvas');
    canvas.setAttribute('aria-hidden', 'true');
    const caption = document.createElement('span');
    caption.textContent = `${starter.title} (${starter.program.toUpperCase()} ${starter.mode})`;
    link.append(canvas, caption);
    item.append(link);
    list.append(item);
    if (preview) drawThumbnail(canvas, starter, bytes, preview, loadFactory);
  }
}

// Runs the editor unseen on the starter's file; at its first wait on the grid the preview goes
// onto the canvas, and the run is left waiting for good (nothing refers to it then).
async function drawThumbnail(canvas, starter, bytes, preview, loadFactory) {
  let factory;
  try {
    factory = await loadFactory(starter.program);
  } catch (error) {
    return;  // the program cannot load here: the link still opens it, or says why
  }
  let awaiting = -1;
  let picture = null;
  const GRID = 4;  // vx::Awaiting::grid
  const unseen = {
    // The picture is the program's whole RGBA picture; the rows say what changed in it.
    present(m, pixels, width, height) {
      picture = { pixels: pixels >>> 0, width, height };
    },
    beep() {},
    ended() {},
    yieldToPage: () => Promise.resolve(),
    awaiting(what) {
      awaiting = what;
    },
    waitForKey() {
      if (awaiting === GRID && picture) {
        copyPreview(unseen.module, picture, canvas, preview);
        canvas.dataset.drawn = 'true';
      }
      return new Promise(() => {});
    },
  };
  try {
    await factory({
      arguments: [`${starter.mode} ${starter.name}`],
      page: unseen,
      preRun: [(m) => {
        unseen.module = m;
        m.FS.writeFile(GALLERY_HOME + starter.name, bytes);
      }],
      print: () => {},
      printErr: () => {},
    });
  } catch (error) {
    // no thumbnail
  }
}

function copyPreview(m, { pixels, width }, canvas, { area: [left, top, right, bottom], tall }) {
  const w = right - left + 1;
  const h = bottom - top + 1;
  const image = new ImageData(w, h);
  for (let y = 0; y < h; y += 1) {
    const from = pixels + ((top + y) * width + left) * 4;
    image.data.set(m.HEAPU8.subarray(from, from + w * 4), y * w * 4);
  }
  canvas.width = w;
  canvas.height = h;
  canvas.getContext('2d').putImageData(image, 0, 0);
  canvas.style.aspectRatio = `${w} / ${h * tall}`;
}
