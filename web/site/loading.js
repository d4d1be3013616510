// Read with the page's head, before anything else of the page: the
// WebAssembly is fetched and compiled as it streams in, and the glyphs are
// fetched, while the rest of the page is read and built. orbela.js, next,
// instantiates the compiled program (program-start.js), and app.js takes the
// glyphs' answers from here.
'use strict';
self.orbelaWasm = WebAssembly.compileStreaming(fetch('orbela.wasm'))
  // A server that does not send it as application/wasm: compiled whole.
  .catch(() => fetch('orbela.wasm').then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
self.orbelaFiles = Object.fromEntries(['orbela-font.ttf', 'orbela-glyphs.bin.gz'].map((name) => [name, fetch(name)]));
