// The floor of the page's first frame: one canvas of the circle view's size,
// filled with pixels by script and shown on the next animation frame.
'use strict';
const w = Number(new URLSearchParams(location.search).get('w')) || 800;
const h = Number(new URLSearchParams(location.search).get('h')) || 600;
const canvas = document.querySelector('canvas');
canvas.width = w;
canvas.height = h;
requestAnimationFrame(() => {
  const pixels = new ImageData(w, h);
  for (let i = 0; i < pixels.data.length; i += 4) {
    pixels.data[i + 1] = 128;
    pixels.data[i + 2] = 128;
    pixels.data[i + 3] = 255;
  }
  canvas.getContext('2d').putImageData(pixels, 0, 0);
  document.body.dataset.firstFrame = String(performance.now());
  document.body.dataset.ready = '1';
});
