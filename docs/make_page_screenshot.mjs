#!/usr/bin/env node
// Takes the README's screenshot of the web page: the built site served from 127.0.0.1, loaded in
// headless Chromium, the menu shown, into docs/page.png.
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
const page = await browser.newPage();
await page.setViewport({ width: 1100, height: 560 });
await page.goto('http://127.0.0.1:' + server.address().port + '/');
await page.waitForFunction(() => performance.getEntriesByName('tivora-first-frame').length > 0);
await new Promise((resolve) => setTimeout(resolve, 200));
await page.screenshot({ path: 'docs/page.png' });
await browser.close();
server.close();
console.log('docs/page.png');
