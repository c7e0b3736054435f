#!/usr/bin/env node
// Takes the README's screenshot of the web page: the built site served from 127.0.0.1, loaded in
// headless Chromium, the menu shown, into docs/page.png.
//
//   scripts/web build && (cd tests/web && npm ci) && node docs/make_page_screenshot.mjs

import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join } from 'node:path';
import process from 'node:process';

const require = createRequire(join(process.cwd(), 'tests/web/'));
const puppeteer = require('puppeteer-core');
const site = process.argv[2] || 'build/web/site';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/^\/$/, '/index.html');
  const path = join(site, name.replace(/\.\./g, ''));
  if (!existsSync(path)) return response.writeHead(404).end();
  response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
  response.end(readFileSync(path));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
const page = await browser.newPage();
await page.setViewport({ width: 1100, height: 560 });
await page.goto('http://127.0.0.1:' + server.address().port + '/');
await page.waitForFunction(() => performance.getEntriesByName('tivora-first-frame').length > 0);
await new Promise((resolve) => setTimeout(resolve, 200));
await page.screenshot({ path: 'docs/page.png' });
await browser.close();
server.close();
console.log('docs/page.png');
