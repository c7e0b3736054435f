// The text field that takes typing on the program's behalf: the keyboard's keydowns and keyups
// as keys, and what a phone's keyboard, an input method or a paste puts in the field as typed
// characters, one after another. Each key reaches the program once, however the browser
// delivers it: a keydown taken as a key is not taken again from the text it inserts.

import { FLAG_RELEASE, FLAG_TYPED, isModifierKey, pageKeyOf, underInputMethod } from './key_mapping.js';

// What a key taken at its keydown may insert into the field after it, if the browser inserts it
// anyway (a hardware keyboard on a phone, a key an input method also handles).
function echoOf(pageKey) {
  if (pageKey.code === 'Enter' || pageKey.code === 'NumpadEnter') return { line: true };
  if (pageKey.code === 'Backspace') return { backspace: true };
  if ([...pageKey.key].length === 1) return { text: pageKey.key };
  return null;
}

const LINE_BREAKS = new Set(['insertLineBreak', 'insertParagraph']);
const BACKWARD_DELETES = new Set(['deleteContentBackward', 'deleteWordBackward',
  'deleteSoftLineBackward', 'deleteHardLineBackward']);
const INSERTS = new Set(['insertText', 'insertReplacementText', 'insertFromPaste', 'insertFromDrop',
  'insertFromYank']);

export class TypingField {
  // `field` is the text field (its value is emptied after each input); `send(event)` gives the
  // program an event { code, key, flags }; `modifiers` holds the key row's sticky Ctrl and Alt.
  constructor(field, send, modifiers) {
    this.field = field;
    this.send = send;
    this.modifiers = modifiers;
    this.held = new Set(); // codes whose keydown went to the program, until their keyup
    this.echo = null; // what the last key taken at its keydown may still insert
    this.composing = false;
    this.composition = '';
    this.compositionTaken = false; // sent already, at a key that ended it
    this.inputTaken = false; // the last input was handled at its beforeinput
  }

  keyDown(event) {
    const pageKey = pageKeyOf(event, false);
    this.echo = null;
    if (pageKey === null) return; // the field takes it: its text comes as input
    event.preventDefault();
    if (underInputMethod(event)) this.takeComposition();
    if (!isModifierKey(pageKey.code)) pageKey.flags |= this.modifiers.take();
    this.held.add(pageKey.code);
    this.send(pageKey);
    this.echo = echoOf(pageKey);
  }

  keyUp(event) {
    const pageKey = pageKeyOf(event, true);
    if (pageKey === null || !this.held.has(pageKey.code)) return;
    event.preventDefault();
    this.held.delete(pageKey.code);
    this.echo = null;
    this.send(pageKey);
  }

  beforeInput(event) {
    this.inputTaken = true;
    if (event.inputType === 'insertCompositionText' || event.isComposing) return; // at its end
    if (event.cancelable !== false) event.preventDefault();
    this.takeInput(event.inputType, event.data ?? event.dataTransfer?.getData('text/plain') ?? '');
  }

  // Browsers without beforeinput: the same, from the input event, and the field emptied.
  input(event) {
    const taken = this.inputTaken;
    this.inputTaken = false;
    if (!taken && event.inputType !== 'insertCompositionText' && !event.isComposing) {
      this.takeInput(event.inputType, event.data ?? '');
    }
    if (!this.composing) this.field.value = '';
  }

  compositionStart() {
    this.composing = true;
    this.composition = '';
    this.compositionTaken = false;
  }

  compositionUpdate(event) {
    this.composition = event.data ?? '';
  }

  compositionEnd(event) {
    this.composing = false;
    if (!this.compositionTaken) this.type(event.data ?? this.composition);
    this.compositionTaken = false;
    this.composition = '';
    this.field.value = '';
  }

  // A key taken under an input method ends the text being composed: that text comes first.
  takeComposition() {
    if (!this.composing || this.compositionTaken) return;
    this.type(this.composition);
    this.compositionTaken = true;
  }

  takeInput(inputType, data) {
    const echo = this.echo;
    this.echo = null;
    if (LINE_BREAKS.has(inputType)) {
      if (!echo?.line) this.type('\n');
    } else if (BACKWARD_DELETES.has(inputType)) {
      if (!echo?.backspace) this.pressKey('Backspace');
    } else if (inputType === 'deleteContentForward') {
      this.pressKey('Delete');
    } else if (INSERTS.has(inputType) || inputType === undefined) {
      if (echo?.text !== undefined && data === echo.text) return;
      this.type(data);
    }
  }

  // Each character as its key, a line break ("\r\n" too) as Enter; the key row's Ctrl or Alt goes
  // with the first.
  type(text) {
    for (const character of text.replace(/\r\n?/g, '\n')) {
      this.send({ code: '', key: character, flags: FLAG_TYPED | this.modifiers.take() });
    }
  }

  pressKey(code) {
    const flags = this.modifiers.take();
    this.send({ code, key: code, flags });
    this.send({ code, key: code, flags: flags | FLAG_RELEASE });
  }

  // Listens to the field's events.
  attach() {
    const field = this.field;
    field.addEventListener('keydown', (event) => this.keyDown(event));
    field.addEventListener('keyup', (event) => this.keyUp(event));
    field.addEventListener('beforeinput', (event) => this.beforeInput(event));
    field.addEventListener('input', (event) => this.input(event));
    field.addEventListener('compositionstart', () => this.compositionStart());
    field.addEventListener('compositionupdate', (event) => this.compositionUpdate(event));
    field.addEventListener('compositionend', (event) => this.compositionEnd(event));
  }
}
