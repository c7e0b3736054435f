// The service worker that keeps the site for use without a network. It is registered once the
// page has everything it needs: a newer build found then installs beside the running one and
// takes over at once, since this page will fetch nothing more; the next load is the new build.
// A page loading meanwhile keeps the files of its own build (sw.js.in), which the worker drops
// once no page uses them: it is told when a page runs.

export function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.controller?.postMessage('running');
  navigator.serviceWorker.register('sw.js').then((registration) => {
    const takeOver = (worker) => {
      if (worker) worker.postMessage('take-over');
    };
    takeOver(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') takeOver(worker);
      });
    });
  }, (error) => console.warn('The page will not work offline: ' + error.message));
}
