// The text field's input, under node: the events a phone's keyboard, an input method, a
// hardware keyboard on a tablet and a paste give, and the keys the program receives from them.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FLAG_CTRL, FLAG_RELEASE, FLAG_TYPED } from '../../../src/web/site/key_mapping.js';
import { StickyModifiers } from '../../../src/web/site/key_row.js';
import { TypingField } from '../../../src/web/site/text_input.js';

// A text field and what reached the program, as short names: "b" a typed b, "Enter" a key's press,
// "^Enter" its release, "Ctrl+t" a typed t with Ctrl held on the key row.
// `clock.time` is the time, in milliseconds, the field reads.
function setUp() {
  const sent = [];
  const modifiers = new StickyModifiers();
  const field = { value: '' };
  const clock = { time: 0 };
  const typing = new TypingField(field, (event) => {
    const ctrl = event.flags & FLAG_CTRL ? 'Ctrl+' : '';
    if (event.flags & FLAG_TYPED) sent.push(ctrl + event.key);
    else sent.push((event.flags & FLAG_RELEASE ? '^' : '') + ctrl + event.code);
  }, modifiers, () => clock.time);
  return { typing, sent, modifiers, field, clock };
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

// Steps of a typing session, on `typing`: "compose:ni" a composition's text so far (started if need
// be), "commit:ni" its end, "ime:Code" a keydown the input method sees and "ime-up:Code" its keyup,
// "down:Code:k" and "up:Code:k" a hardware key's keydown and keyup, "text:k" an inserted text,
// "wait:ms" time passing.
function play(steps) {
  const { typing, sent, clock } = setUp();
  for (const step of steps) {
    const [what, value, key] = step.split(':');
    if (what === 'compose') {
      if (!typing.composing) typing.compositionStart();
      typing.beforeInput(event({ inputType: 'insertCompositionText', data: value, isComposing: true, cancelable: false }));
      typing.compositionUpdate({ data: value });
    } else if (what === 'commit') {
      typing.compositionEnd({ data: value });
    } else if (what === 'ime' || what === 'ime-up') {
      const e = event({ keyCode: 229, key: 'Process', code: value, isComposing: typing.composing });
      if (what === 'ime') typing.keyDown(e);
      else typing.keyUp(e);
    } else if (what === 'down' || what === 'up') {
      const e = event({ code: value, key, keyCode: key.toUpperCase().charCodeAt(0), isComposing: typing.composing });
      if (what === 'down') typing.keyDown(e);
      else typing.keyUp(e);
    } else if (what === 'text') {
      typing.beforeInput(beforeInput('insertText', value));
    } else if (what === 'wait') {
      clock.time += Number(value);
    }
  }
  return sent;
}

// What the input method does with the keys that edit or choose its text is its own: the program
// gets the text as it stands when a key ends the composition, and only what changes after.
test('a composition reaches the program once, whatever keys come while it is composed', () => {
  for (const [steps, expected] of [
    [['compose:ni', 'ime:Backspace', 'compose:n', 'compose:nihao', 'ime:Enter', 'commit:nihao', 'ime-up:Enter'],
      ['n', 'i', 'h', 'a', 'o', 'Enter', '^Enter']],
    [['compose:12', 'ime:ArrowLeft', 'ime:Home', 'ime:Delete', 'compose:2', 'commit:2'], ['2']],
    [['compose:12', 'ime:Tab', 'compose:123', 'commit:123'], ['1', '2', 'Tab', '3']],
    [['compose:12', 'ime:Escape', 'commit:'], ['1', '2', 'Escape']],
    [['compose:12', 'commit:12', 'ime:Backspace'], ['1', '2', 'Backspace']],
    [['compose:1', 'ime:Backspace', 'compose:', 'ime:Backspace', 'commit:'], ['Backspace']],
  ]) {
    assert.deepEqual(play(steps), expected, steps.join(' '));
  }
});

// A hardware keyboard whose keys the browser also inserts, into the field or into a composition
// (a phone's or a tablet's): the text of a key taken at its keydown is not taken again.
test('a hardware key reaches the program once, whatever way its text comes too', () => {
  for (const [steps, expected] of [
    [['down:KeyJ:j', 'compose:j', 'down:KeyK:k', 'compose:jk', 'up:KeyJ:j', 'commit:jk', 'up:KeyK:k'],
      ['KeyJ', '^KeyJ', 'k']],
    [['down:KeyJ:j', 'down:KeyK:k', 'text:j', 'text:k'], ['KeyJ', 'KeyK']],
    [['down:KeyJ:j', 'down:KeyK:k', 'text:jk', 'text:k'], ['KeyJ', 'KeyK', 'k']],
    [['down:KeyJ:j', 'up:KeyJ:j', 'text:j'], ['KeyJ', '^KeyJ']],
    // The input method takes back the key it took: so does the program.
    [['down:KeyJ:j', 'compose:j', 'ime:Backspace', 'compose:', 'commit:'], ['KeyJ', 'Backspace', '^Backspace']],
    // A key whose text never came: the same text typed later is new.
    [['down:KeyJ:j', 'up:KeyJ:j', 'wait:2000', 'text:j'], ['KeyJ', '^KeyJ', 'j']],
    [['down:KeyJ:j', 'down:Enter:Enter', 'text:k'], ['KeyJ', 'Enter', 'k']],
  ]) {
    assert.deepEqual(play(steps), expected, steps.join(' '));
  }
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

test('a keyup the input method has releases the key its press sent, with the same character', () => {
  const events = [];
  const typing = new TypingField({ value: '' }, (e) => events.push(e), new StickyModifiers(), () => 0);
  typing.keyDown(event({ code: 'KeyJ', key: 'j', keyCode: 74 }));
  typing.compositionStart();
  typing.keyUp(event({ code: 'KeyJ', key: 'Process', keyCode: 229, isComposing: true }));
  assert.deepEqual(events.map(({ code, key, flags }) => [code, key, flags]),
    [['KeyJ', 'j', 0], ['KeyJ', 'j', FLAG_RELEASE]]);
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

test('keys pressed on the page before the field is shown go to the program, until given back', () => {
  const { typing, sent } = setUp();
  const page = new EventTarget();
  const key = (type, code, target = page) => {
    const e = Object.assign(new Event(type), { code, key: code === 'KeyB' ? 'b' : code, keyCode: 0 });
    target.dispatchEvent(e);
  };
  const giveBack = typing.takeKeysPressedOn(page);
  key('keydown', 'KeyB');
  giveBack();
  key('keyup', 'KeyB');
  key('keydown', 'Enter');
  assert.deepEqual(sent, ['KeyB']);
});
