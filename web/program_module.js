// The programs' one WebAssembly module, courseware.wasm, with its loader courseware.js (which
// defines the factory `courseware_module`): fetched and compiled once a page, from the moment
// the page starts loading (index.html runs this module on its own, before the page's others are
// in), and kept for every run. dcsolve, dcdrill and the calculator are all in it; a run names
// its program first on its command line.
//
// Each run has an instance of its own, made ahead (the module's loader, its memory and its
// start-up), so that a run starts at once: the first while the page's other files load, the
// next one after each run has ended.
let loading = null;

export function loadPrograms() {
  if (!loading) {
    const factory = new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "courseware.js";
      script.onload = () => resolve(window.courseware_module);
      script.onerror = () => reject(new Error("cannot load " + script.src));
      document.head.appendChild(script);
    });
    const compiled = WebAssembly.compileStreaming(fetch("courseware.wasm")).then((module) => {
      performance.mark("courseware-module-compiled");  // for web/test/web_waterfall.mjs
      return module;
    });
    const both = Promise.all([factory, compiled]);
    loading = both;
    // A load that failed (the network gone before the site was kept for offline use) is tried
    // again by the next run rather than failing every run of the page.
    both.catch(() => { if (loading === both) loading = null; });
  }
  return loading;
}

// A new instance, with the hooks through which the run that takes it hears the program's output
// and its abort (the loader takes them when the instance is made).
function makeInstance() {
  const hooks = { print() {}, printErr() {}, onAbort() {} };
  const made = loadPrograms().then(([factory, compiled]) => factory({
    print: (line) => hooks.print(line),
    printErr: (line) => hooks.printErr(line),
    onAbort: (what) => hooks.onAbort(what),
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
      return {};
    },
  })).then((module) => ({ module, hooks }));
  made.catch(() => {});
  return made;
}

let prepared = null;

// The next run's instance ready to be taken.
export function prepareInstance() {
  if (!prepared) prepared = makeInstance();
}

// An instance for a run: { module, hooks }. The run sets module.courseware (its host) and the
// hooks, then calls module.callMain([program, ...arguments]) once.
// One made ahead that failed (the network was gone a moment) gives way to a new one.
export function takeInstance() {
  const taken = prepared ? prepared.catch(() => makeInstance()) : makeInstance();
  prepared = null;
  return taken;
}

loadPrograms();
prepareInstance();
