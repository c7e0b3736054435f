// The text field's input, under node: the events a phone's keyboard, an input method, a
// hardware keyboard on a tablet and a paste give, and the keys the program receives from them.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FLAG_CTRL, FLAG_RELEASE, FLAG_TYPED } from '../../../src/web/site/key_mapping.js';
import { StickyModifiers } from '../../../src/web/site/key_row.js';
import { TypingField } from '../../../src/web/site/text_input.js';

// A text field and what reached the program, as short names: "b" a typed b, "Enter" a key's press,
// "^Enter" its release, "Ctrl+t" a typed t with Ctrl held on the key row.
function setUp() {
  const sent = [];
  const modifiers = new StickyModifiers();
  const field = { value: '' };
  const typing = new TypingField(field, (event) => {
    const ctrl = event.flags & FLAG_CTRL ? 'Ctrl+' : '';
    if (event.flags & FLAG_TYPED) sent.push(ctrl + event.key);
    else sent.push((event.flags & FLAG_RELEASE ? '^' : '') + ctrl + event.code);
  }, modifiers);
  return { typing, sent, modifiers, field };
}

const cancelled = [];
function event(fields) {
  const e = { cancelable: true, isComposing: false, keyCode: 0, code: '', key: '', ...fields };
  e.preventDefault = () => cancelled.push(e);
  return e;
}
const beforeInput = (inputType, data = null) => event({ inputType, data });

// A phone's keyboard: text inserted, with no keydown that has a code.
test("a phone's keyboard types characters, Enter and Backspace", () => {
  const { typing, sent, field } = setUp();
  for (const e of [beforeInput('insertText', 'b'), beforeInput('insertText', '12'),
    beforeInput('insertLineBreak'), beforeInput('deleteContentBackward'), beforeInput('insertParagraph')]) {
    typing.beforeInput(e);
    assert.ok(cancelled.includes(e), 'the field keeps nothing: ' + e.inputType);
    field.value = 'x';
    typing.input({ inputType: e.inputType, data: e.data });
    assert.equal(field.value, '');
  }
  assert.deepEqual(sent, ['b', '1', '2', '\n', 'Backspace', '^Backspace', '\n']);
});

test('a paste arrives as keys one after another, its line ends as single Enters', () => {
  const { typing, sent } = setUp();
  typing.beforeInput(beforeInput('insertFromPaste', '7\r\n0\n'));
  assert.deepEqual(sent, ['7', '\n', '0', '\n']);
});

test('the text of a composition comes once, when it is committed', () => {
  const { typing, sent, field } = setUp();
  typing.keyDown(event({ keyCode: 229, key: 'Unidentified' }));
  typing.compositionStart();
  for (const text of ['1', '12']) {
    typing.beforeInput(event({ inputType: 'insertCompositionText', data: text, isComposing: true, cancelable: false }));
    typing.compositionUpdate({ data: text });
    field.value = text;
    typing.input({ inputType: 'insertCompositionText', data: text, isComposing: true });
    assert.equal(field.value, text, 'the field keeps what is being composed');
  }
  assert.deepEqual(sent, []);
  typing.compositionEnd({ data: '12' });
  assert.deepEqual(sent, ['1', '2']);
  assert.equal(field.value, '');
});

test('Enter under an input method sends what was composed, then Enter, once', () => {
  const { typing, sent } = setUp();
  typing.compositionStart();
  typing.compositionUpdate({ data: '12' });
  typing.keyDown(event({ keyCode: 229, key: 'Process', code: 'Enter', isComposing: true }));
  typing.compositionEnd({ data: '12' });
  typing.beforeInput(beforeInput('insertLineBreak'));
  typing.keyUp(event({ keyCode: 13, key: 'Enter', code: 'Enter' }));
  assert.deepEqual(sent, ['1', '2', 'Enter', '^Enter']);
});

test('Esc and Ctrl with a letter under an input method are recovered from their code', () => {
  const { typing, sent } = setUp();
  typing.keyDown(event({ keyCode: 229, key: 'Process', code: 'Escape' }));
  typing.keyDown(event({ keyCode: 229, key: 'Process', code: 'KeyT', ctrlKey: true }));
  typing.keyDown(event({ keyCode: 229, key: 'Unidentified', code: 'Backspace' }));
  typing.beforeInput(beforeInput('deleteContentBackward')); // the input method's own: not again
  assert.deepEqual(sent, ['Escape', 'Ctrl+KeyT', 'Backspace']);
});

// A hardware keyboard on a tablet: each keydown has its code; where the browser inserts the
// text as well, the text is not taken again ("jk" stays "jk").
test('a hardware key is taken once, whether or not the browser inserts its text too', () => {
  const { typing, sent } = setUp();
  for (const [code, key] of [['KeyJ', 'j'], ['KeyK', 'k']]) {
    typing.keyDown(event({ code, key, keyCode: key.toUpperCase().charCodeAt(0) }));
    typing.beforeInput(beforeInput('insertText', key));
    typing.keyUp(event({ code, key }));
  }
  typing.keyDown(event({ code: 'Enter', key: 'Enter', keyCode: 13 }));
  typing.beforeInput(beforeInput('insertLineBreak'));
  typing.keyUp(event({ code: 'Enter', key: 'Enter', keyCode: 13 }));
  typing.keyDown(event({ code: 'Backspace', key: 'Backspace', keyCode: 8 }));
  typing.beforeInput(beforeInput('deleteContentBackward'));
  typing.keyUp(event({ code: 'Backspace', key: 'Backspace', keyCode: 8 }));
  assert.deepEqual(sent, ['KeyJ', '^KeyJ', 'KeyK', '^KeyK', 'Enter', '^Enter', 'Backspace', '^Backspace']);
  // The same text typed on the phone's keyboard afterwards is new typing.
  typing.beforeInput(beforeInput('insertText', 'k'));
  assert.deepEqual(sent.slice(-1), ['k']);
});

test('a keyup whose keydown went to the text field is not sent', () => {
  const { typing, sent } = setUp();
  typing.keyDown(event({ keyCode: 229, key: 'Unidentified', code: 'KeyA' }));
  typing.keyUp(event({ keyCode: 65, key: 'a', code: 'KeyA' }));
  assert.deepEqual(sent, []);
});

test("the key row's Ctrl goes with the next key, from the keyboard or the text field, once", () => {
  const { typing, sent, modifiers } = setUp();
  modifiers.toggle(FLAG_CTRL);
  typing.beforeInput(beforeInput('insertText', 'tt'));
  modifiers.toggle(FLAG_CTRL);
  typing.keyDown(event({ code: 'ControlLeft', key: 'Control', keyCode: 17 })); // not the next key
  typing.keyDown(event({ code: 'KeyT', key: 't', keyCode: 84 }));
  typing.keyDown(event({ code: 'KeyU', key: 'u', keyCode: 85 }));
  assert.deepEqual(sent, ['Ctrl+t', 't', 'ControlLeft', 'Ctrl+KeyT', 'KeyU']);
});
