// Registers the site's service worker once the page has loaded, so that the caching of the
// site does not slow the first picture down; a page opened from a file, or in a browser without
// service workers, works as before without it.
export function keepForOffline() {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  const register = () => navigator.serviceWorker.register("service_worker.js").catch((error) => {
    console.warn("the site is not kept for offline use: " + error.message);
  });
  if (document.readyState === "complete") setTimeout(register, 0);
  else window.addEventListener("load", () => setTimeout(register, 0), { once: true });
}
