// The views' canvases, off the page's own thread. The page hands its three
// canvases over to this worker (transferControlToOffscreen) and sends, once a
// display frame, what each view shows anew: its changed rectangles as palette
// indices, a byte a pixel, and its palette when that changed; a whole view
// (the first frame, a new size) as colours. Here they are
// turned into colours and put on the canvases; the browser shows a canvas's
// new pixels once the message that put them is done, so a frame never shows
// half of them. Messages are handled in the order they were sent: the
// answer to a reading of a canvas tells what every frame sent before it put.
'use strict';

let views = [];  // by the view's number: its canvas, 2D context and colours
let scratch = new ArrayBuffer(0);  // the RGBA pixels of a rectangle, reused

// A view's part of a frame's buffer: x, y, width and height of each of its
// `count` rectangles, then their palette indices, rectangle after rectangle,
// row after row.
function put(view, buffer, offset, count) {
  const {context, colours} = view;
  const rects = new Int32Array(buffer, offset, 4 * count);
  const indices = new Uint8Array(buffer, offset + 16 * count);
  let from = 0;
  for (let i = 0; i < rects.length; i += 4) {
    const x = rects[i], y = rects[i + 1], w = rects[i + 2], h = rects[i + 3];
    const n = w * h;
    if (scratch.byteLength < 4 * n) scratch = new ArrayBuffer(4 * n);
    const words = new Uint32Array(scratch, 0, n);
    for (let k = 0; k < n; k++) words[k] = colours[indices[from + k]];
    from += n;
    context.putImageData(new ImageData(new Uint8ClampedArray(scratch, 0, 4 * n), w, h), x, y);
  }
}

self.onmessage = (e) => {
  const m = e.data;
  if (m.kind === 'canvases') {
    views = m.canvases.map((canvas) => ({canvas, context: canvas.getContext('2d'), colours: new Uint32Array(256)}));
  } else if (m.kind === 'frame') {
    for (const v of m.views) {
      const view = views[v.view];
      if (v.palette) view.colours.set(v.palette);
      if (v.size) {
        // A new size clears the canvas: the same message puts the whole
        // view, as colours.
        const [w, h] = v.size;
        [view.canvas.width, view.canvas.height] = [w, h];
        if (w && h) {
          const rgba = new Uint8ClampedArray(m.buffer, v.offset, 4 * w * h);
          view.context.putImageData(new ImageData(rgba, w, h), 0, 0);
        }
      } else {
        put(view, m.buffer, v.offset, v.count);
      }
    }
    // The buffer goes back to the page for a later frame; with it, when
    // asked, the word that this frame is on the canvases.
    if (m.answer || m.buffer) {
      self.postMessage({kind: m.answer ? 'shown' : 'spare', frame: m.frame, buffer: m.buffer},
                       m.buffer ? [m.buffer] : []);
    }
  } else if (m.kind === 'read') {
    const {canvas, context} = views[m.view];
    const image = context.getImageData(0, 0, canvas.width, canvas.height);
    self.postMessage({kind: 'pixels', read: m.read, image}, [image.data.buffer]);
  }
};
