// Appended to orbela.js, outside its module: the program starts loading (the
// WebAssembly compiled as it streams in) as soon as orbela.js has run, while
// the page is still being read, instead of waiting for app.js to ask for it.
self.orbelaProgram = OrbelaModule();
