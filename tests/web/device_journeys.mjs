// Journeys of the page on phones and tablets, with a screen reader's view of it, installed and
// offline, and with its files failing to load: headless Chromium with each device's viewport,
// touch and accessibility tree. Each takes the journeys' tools (see journeys.mjs).

import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serveSite } from './site_server.mjs';

const ANDROID = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/126.0 Mobile Safari/537.36';
const IPAD = 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
  'Version/17.0 Mobile/15E148 Safari/604.1';

const DEVICES = {
  phone: { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: ANDROID },
  phone_landscape: {
    viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
    userAgent: ANDROID,
  },
  // The phone with its keyboard open: the room it leaves above the keyboard.
  phone_keyboard_open: {
    viewport: { width: 390, height: 420, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: ANDROID,
  },
  tablet: { viewport: { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, userAgent: IPAD },
  desktop: { viewport: { width: 1280, height: 800 } },
};

// What the picture must be on each device, in CSS pixels.
const FITS = {
  phone: (box) => box.width >= 350,
  phone_keyboard_open: (box, view) => box.width >= 350 && box.height <= view.height,
  phone_landscape: (box, view) => box.width >= 500 && box.height <= view.height,
  tablet: (box) => box.width >= 720,
  desktop: (box) => box.width === 720,
};

const MENU_ROWS = ['A - Convert Fahrenheit to Celsius', 'B - Find the Square of a number',
  'C - Find the Cube of a number', 'D - Addition', 'E - Subtraction', 'F - Multiplication',
  'G - Division', 'H - EXIT TO DOS', 'Enter your choice of functions ?'];

const ROW_KEY_NAMES = ['Esc', 'Enter', 'Backspace', 'Ins', 'Del', 'Home', 'End', 'Left', 'Right', 'Up',
  'Down', 'Ctrl', 'Alt', 'Break', 'Pause', 'Ctrl+PrtSc'];

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function openOn(t, device, url = t.url) {
  const page = await t.browser.newPage();
  t.watch(page);
  await page.emulate(DEVICES[device]);
  await page.goto(url);
  await t.expectPicture(page, t.pictures([]), 'the menu on the ' + device);
  return page;
}

async function pictureBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const root = document.documentElement;
    return { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: canvas.clientWidth,
      height: canvas.clientHeight, scrollWidth: root.scrollWidth };
  });
}

// The picture lies wholly in the viewport, at the device's size, and nothing scrolls sideways.
async function expectFit(t, page, device) {
  const view = DEVICES[device].viewport;
  const box = await pictureBox(page);
  const inView = box.left >= 0 && box.top >= 0 && box.right <= view.width && box.bottom <= view.height;
  if (!inView || box.scrollWidth > view.width || !FITS[device](box, view)) {
    t.fail('the picture does not fit the ' + device + ' (' + view.width + ' x ' + view.height + '): ' + JSON.stringify(box));
  }
}

async function tapScreen(page) {
  const box = await pictureBox(page);
  await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
  const focused = await page.evaluate(() => document.activeElement.id);
  if (focused !== 'typing') throw new Error('tapping the screen gave the focus to "' + focused + '", not the text field');
}

// A phone's keyboard: text inserted into the focused field, with no keydown.
async function insertText(page, text) {
  const session = await page.createCDPSession();
  await session.send('Input.insertText', { text });
  await session.detach();
}

const tapKey = (page, name) => page.tap('#key-row [data-key="' + name + '"]');

// Keys go until the program has ended: the first ones at the closing prompt are thrown away.
async function endClosingPrompt(t, page, typeKey) {
  await t.until('the closing prompt to take a key', async () => {
    await typeKey();
    await pause(300);
    return page.$eval('#status', (line) => line.dataset.exitStatus !== undefined);
  });
  return Number(await page.$eval('#status', (line) => line.dataset.exitStatus));
}

async function spoken(page) {
  return page.$eval('#spoken', (region) => region.textContent);
}

async function accessibleTexts(page) {
  const session = await page.createCDPSession();
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored).map((node) => ({ role: node.role?.value, name: node.name?.value ?? '' }));
}

export const DEVICE_JOURNEYS = {
  // Each screen fits; rotating the phone, or opening its keyboard, mid-exercise keeps the session
  // and redraws exactly.
  async fits_every_screen(t) {
    for (const device of Object.keys(DEVICES)) {
      const page = await openOn(t, device);
      await expectFit(t, page, device);
      if (device === 'desktop') {
        // The key row is a touch device's, and a desktop's on asking.
        if (await page.$eval('#key-row', (row) => row.offsetHeight) !== 0) t.fail('the key row shows on a desktop');
        await page.click('#show-keys');
        if (await page.$eval('#key-row', (row) => row.offsetHeight) === 0) t.fail('the key row does not show when asked');
        await expectFit(t, page, device);
      }
      await page.close();
    }
    const page = await openOn(t, 'phone');
    await tapScreen(page);
    await insertText(page, 'b');
    await t.expectPicture(page, t.pictures(['b']), 'exercise B on the phone');
    for (const device of ['phone_landscape', 'phone_keyboard_open', 'phone']) {
      await page.emulate(DEVICES[device]);
      await pause(200);
      await expectFit(t, page, device);
      await t.expectPicture(page, t.pictures(['b']), 'exercise B after turning the phone to ' + device);
    }
    await insertText(page, '12');
    await tapKey(page, 'Enter');
    await t.expectPicture(page, t.pictures(['b', '1', '2', 'Enter']), 'the result after turning the phone');
  },

  // Touch alone: the phone's keyboard types through the text field, the row gives the rest.
  async touch_exercise(t) {
    const page = await openOn(t, 'phone');
    await tapScreen(page);
    await tapKey(page, 'Ctrl+PrtSc');
    await insertText(page, 'b');
    await insertText(page, '12');
    await tapKey(page, 'Enter');
    await t.expectPicture(page, t.pictures(['Ctrl+PrintScreen', 'b', '1', '2', 'Enter']), 'the square of 12 typed by touch');
    await t.until('the printer panel', () => page.$eval('#paper', (paper) => paper.textContent.includes('The Square of 12 = 144')));
  },

  async touch_escape_and_legend(t) {
    const page = await openOn(t, 'phone');
    await tapScreen(page);
    await tapKey(page, 'Esc');
    await t.expectPicture(page, t.pictures(['Esc']), 'exercise A after Esc on the key row');
    await tapKey(page, 'Ctrl');
    if (await page.$eval('[data-key="Ctrl"]', (key) => key.getAttribute('aria-pressed')) !== 'true') {
      t.fail('the key row does not show Ctrl held');
    }
    await insertText(page, 't');
    await t.expectPicture(page, t.pictures(['Esc', 'Ctrl+T']), 'the key legend after Ctrl then t');
    if (await page.$eval('[data-key="Ctrl"]', (key) => key.getAttribute('aria-pressed')) !== 'false') {
      t.fail('Ctrl is still held after the key it went with');
    }
  },

  async touch_break(t) {
    const page = await openOn(t, 'phone');
    await tapScreen(page);
    await insertText(page, 'b');
    await insertText(page, '12');
    await tapKey(page, 'Break');
    await t.expectPicture(page, t.pictures(['b', '1', '2', 'Ctrl+Break']), '*Break* and the closing prompt');
    const status = await endClosingPrompt(t, page, () => insertText(page, 'x'));
    if (status !== 130) t.fail('the break ended the program with ' + status + ', not 130');
  },

  // A tablet's hardware keyboard after a tap: each key once, though the text field is focused.
  async tablet_keyboard(t) {
    const page = await openOn(t, 'tablet');
    await tapScreen(page);
    await page.keyboard.type('b12');
    await page.keyboard.press('Enter');
    await t.expectPicture(page, t.pictures(['b', '1', '2', 'Enter']), 'the square of 12 from the keyboard');
    await page.keyboard.press('Escape'); // neither Y nor N: the question is asked again
    await page.keyboard.type('n');
    await t.expectPicture(page, t.pictures(['b', '1', '2', 'Enter', 'Esc', 'n']), 'the menu again');
  },

  // An input method: keyCode 229 on each keydown; Esc and Enter come from `code`, and what is
  // composed comes when it is committed.
  async input_method(t) {
    const page = await openOn(t, 'phone');
    await tapScreen(page);
    await page.evaluate(() => {
      const field = document.getElementById('typing');
      window.seenEvents = [];
      field.addEventListener('keydown', (event) => window.seenEvents.push(event.keyCode));
      field.addEventListener('compositionend', (event) => window.seenEvents.push('committed ' + event.data));
    });
    const session = await page.createCDPSession();
    const imeKey = async (code, key, keyCode) => {
      await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', code, key: 'Process', windowsVirtualKeyCode: 229 });
      await session.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key, windowsVirtualKeyCode: keyCode });
    };
    await imeKey('Escape', 'Escape', 27);
    await t.expectPicture(page, t.pictures(['Esc']), 'exercise A after Esc under an input method');
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', code: 'Digit1', key: 'Process', windowsVirtualKeyCode: 229 });
    await session.send('Input.imeSetComposition', { text: '1', selectionStart: 1, selectionEnd: 1 });
    await session.send('Input.imeSetComposition', { text: '12', selectionStart: 2, selectionEnd: 2 });
    await session.send('Input.insertText', { text: '12' });
    await imeKey('Enter', 'Enter', 13);
    await t.expectPicture(page, t.pictures(['Esc', '1', '2', 'Enter']), '12 composed and Enter');
    await session.detach();
    const seen = await page.evaluate(() => window.seenEvents);
    if (seen.some((keyCode) => typeof keyCode === 'number' && keyCode !== 229) || !seen.includes('committed 12')) {
      t.fail('the journey did not type as an input method does: ' + JSON.stringify(seen));
    }
  },

  // A screen reader: the rows of the menu, the key row's names, what was written since the last wait.
  async reader(t) {
    const page = await openOn(t, 'phone');
    const nodes = await accessibleTexts(page);
    const texts = nodes.filter((node) => node.role === 'StaticText').map((node) => node.name);
    for (const row of MENU_ROWS) {
      if (!texts.includes(row)) t.fail('the accessibility tree lacks the menu row "' + row + '"');
    }
    const buttons = nodes.filter((node) => node.role === 'button').map((node) => node.name);
    for (const name of ROW_KEY_NAMES) {
      if (!buttons.includes(name)) t.fail('no button is named "' + name + '": ' + buttons.join(', '));
    }
    if (nodes.some((node) => node.role === 'canvas' || node.role === 'image')) t.fail('the canvas is in the tree');
    if (await page.evaluate(() => document.activeElement.id) !== 'typing') t.fail('the focus is not where typing works');
    await tapScreen(page);
    await insertText(page, 'b');
    await t.until('the prompt to be announced', async () => (await spoken(page)).includes('Enter the number you want Squared'));
    if ((await spoken(page)).includes('Find the Square')) t.fail('the announcement repeats the menu: ' + await spoken(page));
    await insertText(page, '12');
    await tapKey(page, 'Enter');
    await t.until('the result to be announced', async () => {
      const said = await spoken(page);
      return said.includes('The Square of 12 = 144') && said.includes('(Y/N)') && !said.includes('Enter the number');
    });
  },

  // Installable, and after one visit it opens and runs with no network.
  async offline(t) {
    const page = await t.browser.newPage();
    t.watch(page);
    const missing = [];
    page.on('response', (response) => { if (response.status() >= 400) missing.push(response.url()); });
    await page.emulate(DEVICES.desktop);
    await page.goto(t.url);
    await t.expectPicture(page, t.pictures([]), 'the menu');
    if (missing.length > 0) t.fail('the page asked for files that are not there: ' + missing.join(', '));
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length > 0) t.fail('not installable: ' + JSON.stringify(installabilityErrors));
    await t.until('the service worker to control the page',
      () => page.evaluate(() => navigator.serviceWorker.controller !== null));
    await page.setOfflineMode(true);
    await page.reload();
    await t.expectPicture(page, t.pictures([]), 'the menu with no network');
    await page.keyboard.type('b12');
    await page.keyboard.press('Enter');
    await t.expectPicture(page, t.pictures(['b', '1', '2', 'Enter']), 'the exercise with no network');
  },

  // A newer build never mixes with the running one: the page runs on, and its next load is the
  // new build, whose files alone are kept.
  async new_build(t) {
    const folder = mkdtempSync(join(tmpdir(), 'tivora-site-'));
    const server = await (async () => {
      cpSync(t.site, folder, { recursive: true });
      return serveSite(folder);
    })();
    try {
      const url = 'http://127.0.0.1:' + server.address().port + '/';
      const page = await openOn(t, 'desktop', url);
      await t.until('the service worker to control the page',
        () => page.evaluate(() => navigator.serviceWorker.controller !== null));
      const firstCaches = await page.evaluate(() => caches.keys());
      const firstBuild = firstCaches.find((name) => name !== 'tivora-pages');
      // The next build: another page text, so another cache name.
      const html = readFileSync(join(folder, 'index.html'), 'utf8').replace('</h1>', ' (build two)</h1>');
      writeFileSync(join(folder, 'index.html'), html);
      rmSync(join(folder, 'index.html.gz'));
      const worker = readFileSync(join(folder, 'sw.js'), 'utf8').replace(/tivora-[0-9a-f]+/, 'tivora-buildtwo');
      writeFileSync(join(folder, 'sw.js'), worker);
      rmSync(join(folder, 'sw.js.gz'));
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
      await t.until('the new build to take over', () => page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !registration.installing && !registration.waiting && (await caches.keys()).includes('tivora-buildtwo');
      }));
      if (!(await page.evaluate(() => caches.keys())).includes(firstBuild)) {
        t.fail('the files of the build a page runs were dropped');
      }
      await page.keyboard.type('b12');
      await page.keyboard.press('Enter');
      await t.expectPicture(page, t.pictures(['b', '1', '2', 'Enter']), 'the running page after the update');
      if ((await page.$eval('h1', (h) => h.textContent)).includes('build two')) t.fail('the running page changed');
      await page.reload();
      await t.expectPicture(page, t.pictures([]), 'the menu of the new build');
      if (!(await page.$eval('h1', (h) => h.textContent)).includes('build two')) {
        t.fail('the reload did not take the new build (caches before: ' + firstCaches.join() + ')');
      }
      await t.until('the first build\'s files to go, with no page using them', async () =>
        !(await page.evaluate(() => caches.keys())).includes(firstBuild));
    } finally {
      server.close();
      rmSync(folder, { recursive: true, force: true });
    }
  },

  // Each file that fails to load gives a message naming it and a button that tries again.
  async faults(t) {
    const wasm = readFileSync(join(t.site, 'tivora.wasm'));
    const cases = [
      { what: 'the program missing', file: 'tivora.wasm', answer: { status: 404 }, says: 'tivora.wasm' },
      { what: 'the program cut off', file: 'tivora.wasm', says: 'tivora.wasm',
        answer: { status: 200, contentType: 'application/wasm', body: wasm.subarray(0, wasm.length >> 1) } },
      { what: 'the script missing', file: 'tivora.js', answer: { status: 404 }, says: 'tivora.js' },
      { what: 'the font missing', file: 'font.psf', answer: { status: 404 }, says: 'font.psf' },
      { what: 'the font damaged', file: 'font.psf', answer: { status: 200, body: Buffer.from('not a font') },
        says: 'font.psf' },
      { what: 'no network', file: 'tivora.wasm', abort: true, says: 'tivora.wasm' },
    ];
    for (const fault of cases) {
      const context = await t.browser.createBrowserContext(); // no service worker from the case before
      const page = await context.newPage();
      await page.setRequestInterception(true);
      let failing = true;
      page.on('request', (request) => {
        if (!failing || !request.url().endsWith('/' + fault.file)) return request.continue();
        return fault.abort ? request.abort('internetdisconnected') : request.respond(fault.answer);
      });
      await page.setViewport(DEVICES.desktop.viewport);
      await page.goto(t.url);
      await t.until('the message for ' + fault.what, () => page.$eval('#fault', (box) => !box.hidden));
      const message = await page.$eval('#fault-text', (text) => text.textContent);
      if (!message.includes(fault.says)) t.fail(fault.what + ': the message does not name ' + fault.says + ': ' + message);
      const retry = await page.$('#retry');
      if (!retry || !(await retry.isVisible())) t.fail(fault.what + ': no button to try again');
      failing = false;
      await Promise.all([page.waitForNavigation(), retry.click()]);
      await t.expectPicture(page, t.pictures([]), 'the menu after trying again (' + fault.what + ')');
      await context.close();
    }
  },
};
