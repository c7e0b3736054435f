#!/usr/bin/env node
// How soon the web page shows its first menu frame, and how much it loads: the built site served
// from 127.0.0.1 and loaded again and again in headless Chromium, each time in a new page with an
// empty cache. The time runs from the start of the navigation to the first frame painted on the
// canvas (the page's performance mark).
//
// Usage: node bench/page_start.mjs [SITE_DIR] [LOADS]     (run from the repository; needs
//        tests/web's node modules: npm ci in tests/web)

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import process from 'node:process';

import { chromiumPath, launchOptions, serveSite } from '../tests/web/site_server.mjs';

const require = createRequire(join(process.cwd(), 'tests/web/'));
const puppeteer = require('puppeteer-core');

const site = process.argv[2] || 'build/web/site';
const loads = Number(process.argv[3] || 30);

const server = await serveSite(site);

const gzipped = (file) => gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
const js = gzipped('tivora.js');
const wasm = gzipped('tivora.wasm');

const browser = await puppeteer.launch(launchOptions(chromiumPath()));
const times = [];
for (let i = 0; i < loads; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto('http://127.0.0.1:' + server.address().port + '/');
  const time = await page.waitForFunction(() => {
    const mark = performance.getEntriesByName('tivora-first-frame')[0];
    return mark ? mark.startTime : null;
  }, { timeout: 10000 }).then((handle) => handle.jsonValue());
  times.push(time);
  await context.close();
}
await browser.close();
server.close();

times.sort((a, b) => a - b);
const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1);
console.log(`gzip -9: tivora.js ${js} B + tivora.wasm ${wasm} B = ${((js + wasm) / 1024).toFixed(1)} KiB`);
console.log(`first menu frame over ${loads} loads: median ${at(0.5)} ms, min ${at(0)} ms, 90th percentile ${at(0.9)} ms, max ${at(1)} ms`);
