#!/usr/bin/env node
// How soon the web page shows its first menu frame, and how much it loads. The built site is
// served from 127.0.0.1 as a static host serves it (the build's gzip-compressed copies, with
// Content-Encoding) and loaded again and again in headless Chromium, each time in a new browser
// context with an empty cache; the time runs from the start of the navigation to the first frame
// painted on the canvas (the page's performance mark), which is the menu, and to the end of the
// work of the browser's frame that shows it (a second mark, in a task after that frame).
//
//  - desktop: the page against a minimal page built in the same run with the same compiler (one
//    frame painted by main), loads of the two taking turns;
//  - phone: a phone's viewport on Chromium's emulation of a slow 4G link (1.6 Mbit/s down,
//    750 kbit/s up, 150 ms latency) with the CPU 4 times slower, and of a 3G link (780 kbit/s
//    down, 330 kbit/s up, 300 ms latency) with the CPU 6 times slower.
//
// Usage: node bench/page_start.mjs [SITE_DIR] [DESKTOP_LOADS] [PHONE_LOADS]   (run from the
//        repository; needs tests/web's node modules, npm ci there, and emcc for the minimal page)

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import process from 'node:process';

import { chromiumPath, launchOptions, serveSite } from '../tests/web/site_server.mjs';

const require = createRequire(join(process.cwd(), 'tests/web/'));
const puppeteer = require('puppeteer-core');

const site = process.argv[2] || 'build/web/site';
const desktopLoads = Number(process.argv[3] || 30);
const phoneLoads = Number(process.argv[4] || 5);

// The minimal page, built now, with its compressed copies as the site has them.
function buildMinimalPage() {
  const folder = mkdtempSync(join(tmpdir(), 'tivora-minimal-'));
  execFileSync('emcc', ['-O2', '-sENVIRONMENT=web', '-sFILESYSTEM=0', 'bench/minimal_page.c',
    '-o', join(folder, 'minimal.js')], { env: { ...process.env, NODE_PATH: '/usr/share/nodejs' }, stdio: 'inherit' });
  writeFileSync(join(folder, 'index.html'), '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8">' +
    '<title>minimal</title></head><body><canvas id="screen" width="720" height="400"></canvas>' +
    '<script src="minimal.js"></script></body></html>\n');
  for (const name of readdirSync(folder)) {
    writeFileSync(join(folder, name + '.gz'), gzipSync(readFileSync(join(folder, name)), { level: 9 }));
  }
  return folder;
}

const gzipped = (file) => gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
const js = gzipped('tivora.js');
const wasm = gzipped('tivora.wasm');

const PHONE = { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } };
const LINKS = {
  'slow 4G, CPU 4x slower': { latency: 150, down: 1.6e6, up: 750e3, cpu: 4 },
  '3G, CPU 6x slower': { latency: 300, down: 780e3, up: 330e3, cpu: 6 },
};

// The times of the first frame painted and shown, and the bytes the load transferred.
async function firstFrame(browser, url, link) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  let bytes = 0;
  if (link) {
    await page.emulate(PHONE);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline: false, latency: link.latency,
      downloadThroughput: link.down / 8, uploadThroughput: link.up / 8 });
    await session.send('Emulation.setCPUThrottlingRate', { rate: link.cpu });
    session.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  }
  await page.goto(url);
  const [time, shown] = await page.waitForFunction(() => {
    const [painted] = performance.getEntriesByName('tivora-first-frame');
    const [shown] = performance.getEntriesByName('tivora-frame-shown');
    return painted && shown ? [painted.startTime, shown.startTime] : null;
  }, { timeout: 60000, polling: 5 }).then((handle) => handle.jsonValue());
  await context.close();
  return { time, shown, bytes };
}

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), min: sorted[0], p90: at(0.9), max: sorted[sorted.length - 1] };
}
const ms = (t) => t.toFixed(1) + ' ms';
const describe = (s) => `median ${ms(s.median)}, min ${ms(s.min)}, 90th percentile ${ms(s.p90)}, max ${ms(s.max)}`;

const minimalSite = buildMinimalPage();
const server = await serveSite(site);
const minimalServer = await serveSite(minimalSite);
const pageUrl = 'http://127.0.0.1:' + server.address().port + '/';
const minimalUrl = 'http://127.0.0.1:' + minimalServer.address().port + '/';
const browser = await puppeteer.launch(launchOptions(chromiumPath()));
try {
  const pageLoads = [];
  const minimalLoads = [];
  for (let i = 0; i < desktopLoads; ++i) {
    pageLoads.push(await firstFrame(browser, pageUrl));
    minimalLoads.push(await firstFrame(browser, minimalUrl));
  }
  console.log(`gzip -9: tivora.js ${js} B + tivora.wasm ${wasm} B = ${((js + wasm) / 1024).toFixed(1)} KiB`);
  for (const [what, field] of [['painted', 'time'], ['shown', 'shown']]) {
    const pageSummary = summary(pageLoads.map((load) => load[field]));
    const minimalSummary = summary(minimalLoads.map((load) => load[field]));
    console.log(`desktop, first menu frame ${what}, over ${desktopLoads} loads: ${describe(pageSummary)}`);
    console.log(`desktop, minimal page's frame ${what}, over ${desktopLoads} loads: ${describe(minimalSummary)}`);
    console.log(`ratio of the medians (${what}): ${(pageSummary.median / minimalSummary.median).toFixed(2)}`);
  }
  for (const [name, link] of Object.entries(LINKS)) {
    const loads = [];
    for (let i = 0; i < phoneLoads; ++i) loads.push(await firstFrame(browser, pageUrl, link));
    console.log(`phone, ${name}, first menu over ${phoneLoads} loads: ${describe(summary(loads.map((l) => l.time)))};` +
      ` ${(loads[0].bytes / 1024).toFixed(1)} KiB transferred`);
  }
} finally {
  await browser.close();
  server.close();
  minimalServer.close();
  rmSync(minimalSite, { recursive: true, force: true });
}
