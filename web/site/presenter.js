// The views' drawing, off the page's own thread. The page hands this
// worker the circle's and the graph's canvases (transferControlToOffscreen)
// with the program's compiled WebAssembly and every call that changed the
// program since it started; here a second instance of the program makes the
// same calls, in the same order and with the same arguments, and draws the
// views' pixels, while the page's instance keeps only the state and the
// texts. From then on the page sends, once a display frame, the calls made
// since the last; here they are made and what each view shows anew is put
// on its canvas. The browser shows a canvas of this worker's once the
// message that put its pixels is done, so a frame never shows half of them;
// the values view, whose rows tell the angle as the "Ângulo = N" item does,
// is drawn on a canvas of the worker's own and goes back to the page as an
// image with the frame it belongs to, which the page shows in the same task
// as the item's text of that state, so that no frame shows the one without
// the other. Messages are handled in the order they were sent: the answer
// to a reading of a canvas tells what every frame sent before it put.
'use strict';

let views = [];  // by the view's number: its canvas and 2D context, once it has one
const kSentBack = 2;  // the view shown by the page, as images
let program = null;  // the instance that draws, once it is started
let memory = 0;  // its WebAssembly memory, as last told to the page
let failed = false;
let queue = Promise.resolve();  // the messages, one after another
let unshown = false;  // the view sent back was drawn anew since it was last sent

// The arguments of a call, as this instance takes them: a string or bytes
// copied into its memory, a number as it is.
function call(name, args, kept) {
  const given = args.map((a) => {
    if (typeof a === 'number') return a;
    const bytes = typeof a === 'string' ? new TextEncoder().encode(`${a}\0`) : a;
    const at = program._malloc(Math.max(1, bytes.length));
    program.HEAPU8.set(bytes, at);
    kept.push(at);
    return at;
  });
  program[`_orbela_${name}`](...given);
}

function makeCalls(calls) {
  for (const [name, args] of calls) {
    const kept = [];
    try {
      call(name, args, kept);
    } finally {
      for (const at of kept) program._free(at);
    }
  }
}

// A rectangle of view n's pixels, as colours, put on its canvas.
function put(n, x, y, w, h) {
  if (w <= 0 || h <= 0) return;
  const at = program._orbela_view_rgba(n, x, y, w, h);
  const bytes = new Uint8ClampedArray(program.HEAPU8.buffer, at, 4 * w * h);
  views[n].context.putImageData(new ImageData(bytes, w, h), x, y);
}

// What each view shows anew (all of it when `whole` or at a new size).
function draw(whole) {
  for (let n = 0; n < 3; n++) {
    const w = program._orbela_view_width(n), h = program._orbela_view_height(n);
    if (!views[n] && n === kSentBack && w && h) {
      const canvas = new OffscreenCanvas(w, h);
      views[n] = {canvas, context: canvas.getContext('2d')};
    }
    if (!views[n]) continue;
    const {canvas} = views[n];
    const sized = canvas.width !== w || canvas.height !== h;
    if (sized) [canvas.width, canvas.height] = [w, h];
    const at = program._orbela_view_frame(n, whole || sized ? 1 : 0, 0);
    const count = program.HEAP32[at >> 2];
    const r = program.HEAP32.subarray((at >> 2) + 2, (at >> 2) + 2 + 4 * count);
    for (let i = 0; i < r.length; i += 4) put(n, r[i], r[i + 1], r[i + 2], r[i + 3]);
    if (n === kSentBack && (count || sized)) unshown = true;
  }
  if (program.HEAPU8.length !== memory) {
    memory = program.HEAPU8.length;
    self.postMessage({kind: 'memory', bytes: memory});
  }
}

// The view sent back, if drawn anew, as an image of the whole of it, to the
// page with the frame it belongs to.
async function show(frame) {
  const image = unshown ? await createImageBitmap(views[kSentBack].canvas) : null;
  unshown = false;
  self.postMessage({kind: 'shown', frame, image}, image ? [image] : []);
}

async function handle(m) {
  if (m.kind === 'canvases') {
    m.canvases.forEach((canvas, i) => {
      views[m.views[i]] = {canvas, context: canvas.getContext('2d')};
    });
  } else if (m.kind === 'program') {
    // The glue of the program (orbela.js) instantiates the module given
    // rather than fetching it.
    self.orbelaWasm = Promise.resolve(m.module);
    importScripts('orbela.js');
    program = await self.orbelaProgram;
    makeCalls(m.calls);
    draw(true);
  } else if (m.kind === 'frame') {
    makeCalls(m.calls);
    draw(m.whole);
    await show(m.frame);
  } else if (m.kind === 'read') {
    const view = views[m.view];
    const image = view ? view.context.getImageData(0, 0, view.canvas.width, view.canvas.height)
                       : new ImageData(1, 1);
    self.postMessage({kind: 'pixels', read: m.read, image}, [image.data.buffer]);
  }
}

// A failure ends the drawing here: the page draws again itself.
self.onmessage = (e) => {
  queue = queue.then(() => (failed ? null : handle(e.data))).catch((error) => {
    failed = true;
    self.postMessage({kind: 'failed', error: String(error)});
  });
};
