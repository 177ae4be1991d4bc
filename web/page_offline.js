// Registers the site's service worker once the page has shown its first picture (or has loaded,
// when no run starts at once), so that the caching of the site, both programs included, does not
// slow the first picture down. A page opened from a file, or in a browser without service
// workers, works as before without it.
export function keepForOffline() {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  let asked = false;
  const register = () => {
    if (asked) return;
    asked = true;
    navigator.serviceWorker.register("service_worker.js").catch((error) => {
      console.warn("the site is not kept for offline use: " + error.message);
    });
  };
  window.addEventListener("courseware:frame", () => setTimeout(register, 0), { once: true });
  const loaded = () => setTimeout(register, 3000);
  if (document.readyState === "complete") loaded();
  else window.addEventListener("load", loaded, { once: true });
}
