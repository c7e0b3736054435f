#!/usr/bin/env node
// Takes the README's screenshots of the web page: the built site served from 127.0.0.1, loaded in
// headless Chromium, the menu shown, on a desktop into docs/page.png and on a phone (390 x 844
// CSS pixels, at twice that) into docs/page-phone.png.
//
//   scripts/web build && (cd tests/web && npm ci) && node docs/make_page_screenshot.mjs

import { createRequire } from 'node:module';
import { join } from 'node:path';
import process from 'node:process';

import { chromiumPath, launchOptions, serveSite } from '../tests/web/site_server.mjs';

const require = createRequire(join(process.cwd(), 'tests/web/'));
const puppeteer = require('puppeteer-core');
const site = process.argv[2] || 'build/web/site';

const server = await serveSite(site);

const browser = await puppeteer.launch(launchOptions(chromiumPath()));
const shots = [
  ['docs/page.png', { viewport: { width: 1100, height: 560 } }],
  ['docs/page-phone.png', { viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true } }],
];
for (const [file, device] of shots) {
  const page = await browser.newPage();
  await page.emulate(device);
  await page.goto('http://127.0.0.1:' + server.address().port + '/');
  await page.waitForFunction(() => performance.getEntriesByName('tivora-first-frame').length > 0);
  await new Promise((resolve) => setTimeout(resolve, 200));
  await page.screenshot({ path: file });
  await page.close();
  console.log(file);
}
await browser.close();
server.close();
