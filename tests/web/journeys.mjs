#!/usr/bin/env node
// Journeys of the tutor's web page in headless Chromium: the built site served from 127.0.0.1,
// keys typed through the DevTools protocol, the canvas compared pixel for pixel with the picture
// the same keys give the program run in-process (page_picture). The journeys on phones and
// tablets, with a screen reader, offline and with faults are in device_journeys.mjs.
//
// Usage: journeys.mjs list
//        journeys.mjs SITE_DIR PAGE_PICTURE JOURNEY
// Exit status 0 when the journey went as expected, 1 when it did not, 77 when Chromium or the
// site is missing.

import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';

import { DEVICE_JOURNEYS } from './device_journeys.mjs';
import { chromiumPath, launchOptions, serveSite } from './site_server.mjs';

const SKIPPED = 77;

// Each key as puppeteer presses it ([modifiers..., key]) and as page_picture names it.
const KEYS = {
  Enter: { press: ['Enter'], picture: 'Enter' },
  Backspace: { press: ['Backspace'], picture: 'Backspace' },
  'Ctrl+Break': { press: ['Control', 'Pause'], picture: 'Ctrl+Break' },
  Pause: { press: ['Pause'], picture: 'Pause' },
  'Ctrl+Alt+P': { press: ['Control', 'Alt', 'KeyP'], picture: 'Ctrl+PrintScreen' },
  'Ctrl+PrintScreen': { press: ['Control', 'PrintScreen'], picture: 'Ctrl+PrintScreen' },
  'Ctrl+T': { press: ['Control', 'KeyT'], picture: 'Ctrl+T' },
  // Pressed together, let go one by one while the program is held: Ctrl, Alt, then S.
  'Ctrl+Alt+S, S let go last': {
    steps: ['down Control', 'down Alt', 'down KeyS', 'wait', 'up Control', 'up Alt', 'up KeyS'],
    picture: 'Pause',
  },
};
function keyOf(name) {
  if (name === 'wait') return { press: [], picture: 'wait' };
  if (KEYS[name]) return KEYS[name];
  if (name.length === 1) return { press: [name], picture: name };
  throw new Error('no such key in the journeys: ' + name);
}
const typed = (text) => [...text];

// What a journey does: the keys, then what the page must show. `ending` is the exit status the
// page reports once the program has ended; `printed` text the printer panel must hold.
const JOURNEYS = {
  menu: { keys: [] },
  exercise: { keys: [...typed('b12'), 'Enter'] },
  redo_from_start: { keys: [...typed('babc'), 'Enter'] },
  error_report: { keys: [...typed('g7'), 'Enter', '0', 'Enter'], closing: true, ending: 11 },
  break_in_a_line: { keys: [...typed('b12'), 'Ctrl+Break'], closing: true, ending: 130 },
  // The pause takes hold at the program's next check, which the page cannot see: the key that
  // resumes is typed a moment later, as a person would.
  pause_and_resume: { keys: ['b', 'Pause', 'wait', '9', ...typed('12'), 'Enter'] },
  pause_by_stand_in: { keys: [...typed('b1'), 'Ctrl+Alt+S, S let go last', 'wait', '9', ...typed('2'), 'Enter'] },
  printer_echo: { keys: ['Ctrl+Alt+P', ...typed('b12'), 'Enter'], printed: 'The Square of 12 = 144' },
  key_legend: { keys: ['b', 'Ctrl+T'] },
  start_again: { keys: ['h'], ending: 0, again: true },
};

function fail(message) {
  console.error('JOURNEY FAILED: ' + message);
  process.exit(1);
}

class TimedOut extends Error {}

async function until(what, test, seconds = 15) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) throw new TimedOut('timed out waiting for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function canvasPixels(page) {
  return Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, 720, 400).data);
  }));
}

function expectedPictures(pagePicture, names) {
  const folder = mkdtempSync(join(tmpdir(), 'tivora-page-'));
  try {
    const prefix = join(folder, 'picture');
    const run = spawnSync(pagePicture, [prefix, ...names], { encoding: 'utf8' });
    if (run.status !== 0) fail('page_picture failed: ' + run.stderr);
    return [readFileSync(prefix + '-cursor-shown.rgba'), readFileSync(prefix + '-cursor-hidden.rgba')];
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}

async function expectPicture(page, pictures, what) {
  let last = Infinity;
  try {
    await until(what + ' on the canvas', async () => {
      const pixels = await canvasPixels(page);
      last = Math.min(...pictures.map((picture) => differingPixels(pixels, picture)));
      return last === 0;
    });
  } catch (error) {
    if (!(error instanceof TimedOut)) throw error;
    const shot = join(tmpdir(), 'tivora-page-' + process.pid + '.png');
    await page.screenshot({ path: shot });
    fail(what + ': ' + last + ' pixels still differ after 15 s; the page is in ' + shot);
  }
}

const pause = () => new Promise((resolve) => setTimeout(resolve, 300));

async function press(page, name) {
  const { press: keys, steps } = keyOf(name);
  if (steps) {
    for (const step of steps) {
      const [action, key] = step.split(' ');
      if (action === 'wait') await pause();
      else if (action === 'down') await page.keyboard.down(key);
      else await page.keyboard.up(key);
    }
    return;
  }
  if (keys.length === 0) {
    await pause();
    return;
  }
  for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
  await page.keyboard.press(keys[keys.length - 1]);
  for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
}

async function main() {
  const args = process.argv.slice(2);
  if (args[0] === 'list') {
    console.log([...Object.keys(JOURNEYS), ...Object.keys(DEVICE_JOURNEYS)].join('\n'));
    return;
  }
  const [site, pagePicture, name] = args;
  const journey = JOURNEYS[name] || DEVICE_JOURNEYS[name];
  if (!journey) fail('no journey ' + name);
  const chromium = chromiumPath();
  if (!chromium) {
    console.log('SKIPPED: Chromium is not installed');
    process.exit(SKIPPED);
  }
  if (!existsSync(join(site, 'tivora.wasm'))) {
    console.log('SKIPPED: the site is not built (' + site + ')');
    process.exit(SKIPPED);
  }
  const puppeteer = await import('puppeteer-core').then((module) => module.default, () =>
    fail('puppeteer-core is not installed: run "npm ci" in tests/web'));
  const server = await serveSite(site);
  let browser;
  try {
    browser = await puppeteer.launch(launchOptions(chromium));
  } catch (error) {
    server.close();
    console.log('SKIPPED: Chromium cannot start: ' + error.message);
    process.exit(SKIPPED);
  }
  try {
    if (DEVICE_JOURNEYS[name]) {
      const errors = [];
      await journey({
        browser, site, url: 'http://127.0.0.1:' + server.address().port + '/', until, fail, expectPicture,
        pictures: (keys) => expectedPictures(pagePicture, keys),
        watch: (page) => page.on('pageerror', (error) => errors.push(error.message)),
      });
      if (errors.length > 0) fail('the page reported errors: ' + errors.join('; '));
      console.log('journey ' + name + ': passed');
      return;
    }
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto('http://127.0.0.1:' + server.address().port + '/');
    await expectPicture(page, expectedPictures(pagePicture, []), 'the menu');
    for (const key of journey.keys) await press(page, key);
    const pictureKeys = journey.keys.map((key) => keyOf(key).picture);
    await expectPicture(page, expectedPictures(pagePicture, pictureKeys), 'the screen after ' + journey.keys.join(' '));
    if (journey.printed) {
      await until('the printer panel', () => page.$eval('#paper', (paper, text) => paper.textContent.includes(text), journey.printed));
    }
    if (journey.closing) {
      // Any key ends the closing prompt, but the keys that come in its first moments are thrown
      // away with the rest typed ahead: a key is pressed again until the program has ended.
      await until('the closing prompt to take a key', async () => {
        await press(page, 'x');
        return Promise.race([
          page.waitForFunction(() => document.getElementById('status').dataset.exitStatus !== undefined,
            { timeout: 1000 }).then(() => true),
          new Promise((resolve) => setTimeout(() => resolve(false), 1100)),
        ]).catch(() => false);
      });
    }
    if (journey.ending !== undefined) {
      const status = await until('the ending', () => page.$eval('#status', (line) => line.dataset.exitStatus));
      if (Number(status) !== journey.ending) fail('ended with status ' + status + ', not ' + journey.ending);
    }
    if (journey.again) {
      await page.click('#again');
      await expectPicture(page, expectedPictures(pagePicture, []), 'the menu after starting again');
    }
    if (errors.length > 0) fail('the page reported errors: ' + errors.join('; '));
    console.log('journey ' + name + ': passed');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => fail(error instanceof TimedOut ? error.message : error.stack || String(error)));
