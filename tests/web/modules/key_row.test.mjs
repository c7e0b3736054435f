// The on-screen key row and the small pieces of the page that need no browser.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FLAG_ALT, FLAG_CTRL, FLAG_RELEASE } from '../../../src/web/site/key_mapping.js';
import { InputQueue } from '../../../src/web/site/input_queue.js';
import { ROW_KEYS, StickyModifiers, rowKeyEvents } from '../../../src/web/site/key_row.js';
import { fitScale } from '../../../src/web/site/screen_fit.js';

test('the row has exactly the keys a phone lacks, by these names', () => {
  assert.deepEqual(ROW_KEYS.map((key) => key.name), ['Esc', 'Enter', 'Backspace', 'Ins', 'Del', 'Home',
    'End', 'Left', 'Right', 'Up', 'Down', 'Ctrl', 'Alt', 'Break', 'Pause', 'Ctrl+PrtSc']);
});

test('Break, Pause and Ctrl+PrtSc are the PC keys the keyboard hook takes', () => {
  const byName = Object.fromEntries(ROW_KEYS.map((key) => [key.name, key]));
  assert.deepEqual(rowKeyEvents(byName.Break, 0), [
    { code: 'Pause', key: 'Pause', flags: FLAG_CTRL }, { code: 'Pause', key: 'Pause', flags: FLAG_CTRL | FLAG_RELEASE }]);
  assert.deepEqual(rowKeyEvents(byName.Pause, 0)[0], { code: 'Pause', key: 'Pause', flags: 0 });
  assert.deepEqual(rowKeyEvents(byName['Ctrl+PrtSc'], 0)[0], { code: 'PrintScreen', key: 'PrintScreen', flags: FLAG_CTRL });
  assert.deepEqual(rowKeyEvents(byName.Left, FLAG_ALT)[0], { code: 'ArrowLeft', key: 'ArrowLeft', flags: FLAG_ALT });
});

test('sticky modifiers hold until the next key, and a second tap lets them go', () => {
  const shown = [];
  const modifiers = new StickyModifiers((flags) => shown.push(flags));
  modifiers.toggle(FLAG_CTRL);
  modifiers.toggle(FLAG_ALT);
  assert.equal(modifiers.take(), FLAG_CTRL | FLAG_ALT);
  assert.equal(modifiers.take(), 0);
  modifiers.toggle(FLAG_CTRL);
  modifiers.toggle(FLAG_CTRL);
  assert.equal(modifiers.take(), 0);
  assert.deepEqual(shown, [FLAG_CTRL, FLAG_CTRL | FLAG_ALT, 0, FLAG_CTRL, 0]);
});

test('the picture takes whole scales where one fits and a fraction below 1x', () => {
  const cases = [
    [[1280, 800], 1], [[1500, 820], 2], [[2200, 1300], 3], [[720, 400], 1],
    [[378, 2000], 378 / 720], [[2000, 300], 300 / 400],
  ];
  for (const [[width, height], scale] of cases) assert.equal(fitScale(width, height), scale, width + 'x' + height);
});

test('a waiting program is resumed by the next key, or by its timeout with null', async () => {
  const queue = new InputQueue();
  const waiting = queue.next(-1);
  queue.push('a');
  assert.equal(await waiting, 'a');
  assert.equal(await queue.next(5), null);
  queue.push('b');
  queue.push('c');
  assert.equal(queue.waiting(), true);
  queue.discard();
  assert.equal(queue.waiting(), false);
});
