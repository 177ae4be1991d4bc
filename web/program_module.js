// The programs' one WebAssembly module, courseware.wasm, with its loader courseware.js (which
// defines the factory `courseware_module`): fetched and compiled once a page, from the moment
// the page starts loading (index.html runs this module on its own, before the page's others are
// in), and kept for every run. dcsolve, dcdrill and the calculator are all in it; a run names
// its program when it calls the factory.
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

loadPrograms();
