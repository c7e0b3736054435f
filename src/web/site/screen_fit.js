// The picture at the largest size that fits the room it has: a whole scale where one fits, so
// that its pixels stay the raster's, and a fractional one below 1x; never cut off, never wider
// than the viewport. The room is the visual viewport's (what a phone's keyboard leaves), less
// what stands above the picture and the key row below it.

export const PICTURE_WIDTH = 720;
export const PICTURE_HEIGHT = 400;

export function fitScale(roomWidth, roomHeight) {
  const scale = Math.min(roomWidth / PICTURE_WIDTH, roomHeight / PICTURE_HEIGHT);
  return scale >= 1 ? Math.floor(scale) : Math.max(scale, 0.1);
}

// The printer panel goes beside the picture where there is room for both at 1x, else below.
const PRINTER_BESIDE = 260 + 12;
const EDGE = 4; // the picture's border, both sides

export function fitPicture({ canvas, row, keyRow, page }) {
  const viewport = window.visualViewport;
  const width = document.documentElement.clientWidth;
  const height = viewport ? Math.min(viewport.height * viewport.scale, window.innerHeight) : window.innerHeight;
  const padding = parseFloat(getComputedStyle(page).paddingLeft) || 0;
  const beside = width - 2 * padding >= PICTURE_WIDTH + EDGE + PRINTER_BESIDE;
  row.classList.toggle('beside', beside);
  const roomWidth = width - 2 * padding - EDGE - (beside ? PRINTER_BESIDE : 0);
  const above = canvas.parentElement.getBoundingClientRect().top + window.scrollY;
  const below = keyRow.offsetHeight > 0 ? keyRow.offsetHeight + 8 : 0;
  const roomHeight = height - above - below - padding - EDGE;
  const scale = fitScale(roomWidth, roomHeight);
  canvas.style.width = Math.floor(PICTURE_WIDTH * scale) + 'px';
  canvas.style.height = Math.floor(PICTURE_HEIGHT * scale) + 'px';
  canvas.classList.toggle('smooth', scale < 1);
  return scale;
}
