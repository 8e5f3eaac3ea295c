// How large the PC's picture shows in a box of device pixels. A PC showed every mode at the
// display's 4:3 shape, so a frame of 640 x 200 pixels had pixels more than twice as high as
// wide. Here every PC pixel covers the same whole number of device pixels across and the same
// whole number down (each its own), so that a one-pixel checker stays even: of the whole-number
// pairs whose shape lies within 15 % of 4:3 and that fit, the largest picture, and of equally
// large ones the one nearest 4:3. Where no such pair fits (a small window, a phone), the picture
// takes the largest 4:3 box that fits, and is drawn sharp: scaled first by whole numbers, then
// smoothly by what is left, so that every pixel keeps the same size and only its edges soften.
// Pure arithmetic, shared by the page and its tests.

export const DISPLAY_SHAPE = 4 / 3;
export const SHAPE_TOLERANCE = 0.15;

// How far a shape lies from 4:3, as a fraction of it.
export function shapeError(width, height) {
  return Math.abs(width / height / DISPLAY_SHAPE - 1);
}

// The picture of a frame (frameWidth x frameHeight pixels) in a box of boxWidth x boxHeight
// device pixels:
//   { exact: true, across, down, width, height }: every PC pixel across x down device pixels;
//   { exact: false, across, down, width, height }: a 4:3 box of width x height device pixels,
//     the frame scaled first by across x down (whole numbers, at least 1, no larger than the
//     box needs) and then smoothly to the box;
//   null when the box holds no pixel.
export function pictureScale(frameWidth, frameHeight, boxWidth, boxHeight) {
  const fitsAcross = Math.floor(boxWidth / frameWidth);
  const fitsDown = Math.floor(boxHeight / frameHeight);
  let best = null;
  for (let across = 1; across <= fitsAcross; across += 1) {
    for (let down = 1; down <= fitsDown; down += 1) {
      const width = frameWidth * across;
      const height = frameHeight * down;
      const error = shapeError(width, height);
      if (error > SHAPE_TOLERANCE) continue;
      const area = width * height;
      if (!best || area > best.area || (area === best.area && error < best.error)) {
        best = { across, down, width, height, area, error };
      }
    }
  }
  if (best) {
    const { across, down, width, height } = best;
    return { exact: true, across, down, width, height };
  }
  // The largest 4:3 box in whole device pixels.
  let height = Math.min(Math.floor(boxHeight), Math.floor((Math.floor(boxWidth) * 3) / 4));
  height -= height % 3;
  if (height <= 0) return null;
  const width = (height / 3) * 4;
  return {
    exact: false,
    across: Math.max(1, Math.floor(width / frameWidth)),
    down: Math.max(1, Math.floor(height / frameHeight)),
    width,
    height,
  };
}
