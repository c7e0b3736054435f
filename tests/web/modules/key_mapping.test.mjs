// The page's key mapping, under node: what a keydown or keyup gives the program, and when the
// text field is left to take it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FLAG_ALT, FLAG_CTRL, FLAG_RELEASE, FLAG_SHIFT, pageKeyOf } from '../../../src/web/site/key_mapping.js';

const keydown = (fields) => ({ code: '', key: '', keyCode: 0, isComposing: false, ...fields });

test('a keyboard key goes by its code and its key, with its modifiers', () => {
  const cases = [
    [{ code: 'KeyA', key: 'a' }, { code: 'KeyA', key: 'a', flags: 0 }],
    [{ code: 'KeyA', key: 'A', shiftKey: true }, { code: 'KeyA', key: 'A', flags: FLAG_SHIFT }],
    [{ code: 'KeyT', key: 't', ctrlKey: true }, { code: 'KeyT', key: 't', flags: FLAG_CTRL }],
    [{ code: 'Pause', key: 'Pause', ctrlKey: true }, { code: 'Pause', key: 'Pause', flags: FLAG_CTRL }],
    [{ code: 'Digit2', key: '\u00e9' }, { code: 'Digit2', key: '\u00e9', flags: 0 }], // a French 2
    [{ code: 'ArrowLeft', key: 'ArrowLeft', keyCode: 37 }, { code: 'ArrowLeft', key: 'ArrowLeft', flags: 0 }],
  ];
  for (const [event, expected] of cases) assert.deepEqual(pageKeyOf(keydown(event), false), expected, event.code);
  assert.deepEqual(pageKeyOf(keydown({ code: 'KeyA', key: 'a' }), true), { code: 'KeyA', key: 'a', flags: FLAG_RELEASE });
});

test('under an input method, the keys it leaves come from their code and the rest is text', () => {
  const ime = (fields) => keydown({ keyCode: 229, key: 'Process', ...fields });
  const cases = [
    [ime({ code: 'Escape' }), { code: 'Escape', key: 'Escape', flags: 0 }],
    [ime({ code: 'Enter' }), { code: 'Enter', key: 'Enter', flags: 0 }],
    [ime({ code: 'NumpadEnter' }), { code: 'NumpadEnter', key: 'Enter', flags: 0 }],
    [ime({ code: 'Backspace', key: 'Unidentified' }), { code: 'Backspace', key: 'Backspace', flags: 0 }],
    [ime({ code: 'ArrowUp' }), { code: 'ArrowUp', key: 'ArrowUp', flags: 0 }],
    [ime({ code: 'KeyT', ctrlKey: true }), { code: 'KeyT', key: 't', flags: FLAG_CTRL }],
    [ime({ code: 'KeyX', altKey: true, shiftKey: true }), { code: 'KeyX', key: 'X', flags: FLAG_ALT | FLAG_SHIFT }],
    [keydown({ code: 'Escape', key: 'Escape', isComposing: true }), { code: 'Escape', key: 'Escape', flags: 0 }],
    // A letter, a digit, or a key with no code at all: the text field's input brings its text.
    [ime({ code: 'KeyA' }), null],
    [ime({ code: 'Digit1' }), null],
    [ime({ code: '', key: 'Unidentified' }), null],
    [keydown({ code: 'KeyK', key: 'k', isComposing: true }), null],
  ];
  for (const [event, expected] of cases) assert.deepEqual(pageKeyOf(event, false), expected, JSON.stringify(event));
});

test('keys a keyboard reports without a code go by their names, characters by the text field', () => {
  const cases = [
    [{ key: 'UIKeyInputLeftArrow', keyCode: 37 }, { code: 'ArrowLeft', key: 'ArrowLeft', flags: 0 }], // an iPad
    [{ key: 'UIKeyInputEscape', keyCode: 27 }, { code: 'Escape', key: 'Escape', flags: 0 }],
    [{ key: 'Esc' }, { code: 'Escape', key: 'Escape', flags: 0 }],
    [{ key: 'Enter', keyCode: 13 }, { code: 'Enter', key: 'Enter', flags: 0 }],
    [{ key: 'Backspace', keyCode: 8 }, { code: 'Backspace', key: 'Backspace', flags: 0 }],
    [{ key: 'j', keyCode: 74 }, null],
    [{ key: 'Unidentified', code: 'Unidentified' }, null],
  ];
  for (const [event, expected] of cases) assert.deepEqual(pageKeyOf(keydown(event), false), expected, event.key);
});
