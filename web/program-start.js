// Appended to orbela.js, outside its module: the program starts as soon as
// orbela.js has run, in the page's head, instantiated from the WebAssembly
// that the page began compiling as it arrived (site/loading.js), while the
// rest of the page is read and built. Without that (a test's page) orbela.js
// fetches and compiles it itself.
(() => {
  const compiled = self.orbelaWasm;
  self.orbelaProgram = OrbelaModule(compiled ? {
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => receive(instance))
        .catch((e) => console.error('orbela.wasm:', e));
      return {};
    },
  } : {});
})();
