// The built site served from 127.0.0.1 as a static host serves it, and headless Chromium to load
// it: shared by scripts/web, the page's journeys, its start-up benchmark and the script that takes
// its screenshot. A file with a gzip-compressed copy beside it (name.gz, which the build makes)
// is sent as that copy, with Content-Encoding: gzip, to a browser that accepts it.
//
// Usage: node site_server.mjs SITE_DIR PORT     (serves until ended)

import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// Resolves with the listening server; its address() has the port (0: any free one).
export function serveSite(site, port = 0) {
  const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/\/$/, '/index.html');
    const path = join(site, name.replace(/\.\./g, ''));
    if (!existsSync(path) || !statSync(path).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': types[extname(path)] || 'application/octet-stream',
      'Cache-Control': 'no-cache', // kept, but asked again: a new build is seen at once
      Vary: 'Accept-Encoding',
    };
    let body = path;
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && existsSync(path + '.gz')) {
      headers['Content-Encoding'] = 'gzip';
      body = path + '.gz';
    }
    const bytes = readFileSync(body);
    headers['Content-Length'] = bytes.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : bytes);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// The system's Chromium (or CHROMIUM), or null when there is none.
export function chromiumPath() {
  for (const path of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (path && existsSync(path)) return path;
  }
  return null;
}

// Puppeteer's launch options for a headless Chromium that reaches nothing but 127.0.0.1. Its
// sandbox cannot run as root, so only root goes without it.
export function launchOptions(executablePath) {
  return {
    executablePath,
    headless: true,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [site, port] = process.argv.slice(2);
  await serveSite(site, Number(port));
}
