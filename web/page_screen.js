// The screen on the page: the program's pictures on the canvas, the picture scaled to the
// largest 4:3 size that fits its stage, and the run in full screen.
//
// The programs draw 640 x 350 pixels for a 4:3 monitor, so a pixel is taller than wide. The
// picture is sharp where its width is a whole multiple of 640 device pixels (used when one is
// within 8 % of the largest fit) and otherwise scaled without smoothing, so it never blurs.

// The 16 colours of the screen, as on the desktop.
const palette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
const wholeMultipleTolerance = 0.92;

export const canvas = document.getElementById("screen");
const frame = document.getElementById("screen-frame");
const stage = document.getElementById("stage");
const context2d = canvas.getContext("2d");
const image = context2d.createImageData(640, 350);
// The picture's pixels a word each, and the colours as those words (red, green, blue and an
// opaque alpha in the byte order of the machine), so that a picture is one store a pixel.
const words = new Uint32Array(image.data.buffer);
const colourWords = new Uint32Array(palette.length);
new Uint8Array(colourWords.buffer)
  .set(palette.flatMap((rgb) => [rgb >> 16, (rgb >> 8) & 255, rgb & 255, 255]));

export function present(pixels) {
  for (let i = 0; i < pixels.length; i++) words[i] = colourWords[pixels[i] & 15];
  context2d.putImageData(image, 0, 0);
}

// The picture's size in CSS pixels for a stage of `width` x `height`, on a screen of `ratio`
// device pixels to the CSS pixel.
export function pictureSize(width, height, ratio) {
  const fit = Math.max(0, Math.min(width, height * 4 / 3)) * ratio;
  const whole = Math.floor(fit / 640) * 640;
  const across = whole > 0 && whole >= fit * wholeMultipleTolerance ? whole : Math.floor(fit);
  return { width: across / ratio, height: Math.floor(across * 3 / 4) / ratio };
}

function fit() {
  const box = stage.getBoundingClientRect();
  const size = pictureSize(box.width, box.height, window.devicePixelRatio || 1);
  frame.style.width = size.width + "px";
  frame.style.height = size.height + "px";
}

new ResizeObserver(fit).observe(stage);
fit();

// The full-screen button shows the picture alone with the run's controls under it; the button
// again leaves it. F11 stays the browser's own full screen of the whole page.
const fullScreen = document.getElementById("full-screen");
const runArea = document.getElementById("run");
if (!document.fullscreenEnabled) fullScreen.hidden = true;
fullScreen.addEventListener("click", () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else runArea.requestFullscreen().then(lockEscape, () => {});
});
// In full screen ESC is the programs' key (the options card) where the browser lets the page
// have it; holding ESC still leaves full screen.
function lockEscape() {
  canvas.focus();
  navigator.keyboard?.lock?.(["Escape"]).catch(() => {});
}

document.addEventListener("fullscreenchange", () => {
  fullScreen.textContent = document.fullscreenElement ? "Leave full screen" : "Full screen";
});
