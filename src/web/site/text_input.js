// The text field that takes typing on the program's behalf: the keyboard's keydowns and keyups
// as keys, and what a phone's keyboard, an input method or a paste puts in the field as typed
// characters, one after another. Each key reaches the program once, however the browser
// delivers it: a keydown taken as a key is not taken again from the text it inserts.

import { FLAG_RELEASE, FLAG_TYPED, isModifierKey, modifierFlags, pageKeyOf, underInputMethod } from './key_mapping.js';

// What a key taken at its keydown may insert into the field after it, if the browser inserts it
// anyway (a hardware keyboard on a phone, a key an input method also handles): its character,
// "\n" for a line break, "\b" for a deletion backward.
function echoOf(pageKey) {
  if (pageKey.code === 'Enter' || pageKey.code === 'NumpadEnter') return '\n';
  if (pageKey.code === 'Backspace') return '\b';
  return [...pageKey.key].length === 1 ? pageKey.key : null;
}

// How long after its keydown a key's text may still arrive: far longer than an input method takes
// to insert it, far shorter than a hand takes to type the same on the screen's keyboard.
const ECHO_MS = 500;

// The keys an input method edits or chooses its text with, while it has text composed: its own.
const COMPOSITION_KEYS = new Set(['Backspace', 'Delete', 'ArrowLeft', 'ArrowRight', 'ArrowUp',
  'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown']);

const LINE_BREAKS = new Set(['insertLineBreak', 'insertParagraph']);
const BACKWARD_DELETES = new Set(['deleteContentBackward', 'deleteWordBackward',
  'deleteSoftLineBackward', 'deleteHardLineBackward']);
const INSERTS = new Set(['insertText', 'insertReplacementText', 'insertFromPaste', 'insertFromDrop',
  'insertFromYank']);

export class TypingField {
  // `field` is the text field (its value is emptied after each input); `send(event)` gives the
  // program an event { code, key, flags }; `modifiers` holds the key row's sticky Ctrl and Alt;
  // `now()` is the time in milliseconds.
  constructor(field, send, modifiers, now = () => performance.now()) {
    this.field = field;
    this.send = send;
    this.modifiers = modifiers;
    this.now = now;
    this.held = new Map(); // code → key of each keydown that went to the program, until its keyup
    this.echoes = []; // { text, time } of the keys taken at their keydown, oldest first
    this.composing = false;
    this.composition = ''; // the text being composed, as the input method has it
    this.compositionSent = ''; // what of it the program has
    this.compositionClosed = false; // a key went after that: only text added to it is still to go
    this.inputTaken = false; // the last input was handled at its beforeinput
  }

  keyDown(event) {
    const pageKey = pageKeyOf(event, false);
    if (pageKey === null) return; // the field takes it: its text comes as input
    if (underInputMethod(event) && this.composing) {
      if (COMPOSITION_KEYS.has(pageKey.code) && this.composition !== '') return;
      this.takeComposition();
    }
    event.preventDefault();
    if (!isModifierKey(pageKey.code)) pageKey.flags |= this.modifiers.take();
    this.held.set(pageKey.code, pageKey.key);
    this.send(pageKey);
    const echo = echoOf(pageKey);
    if (echo !== null) this.echoes.push({ text: echo, time: this.now() });
  }

  // The release of a key whose press went, though an input method has the keyup.
  keyUp(event) {
    const pageKey = pageKeyOf(event, true);
    const code = pageKey?.code ?? event.code;
    if (!this.held.has(code)) return;
    event.preventDefault();
    this.send(pageKey ?? { code, key: this.held.get(code), flags: modifierFlags(event) | FLAG_RELEASE });
    this.held.delete(code);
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
    this.compositionSent = '';
    this.compositionClosed = false;
  }

  // What the composition gains, where the program has all it had, may be the text of keys it
  // has already: then it has that too.
  compositionUpdate(event) {
    const text = event.data ?? '';
    const gained = text.slice(this.composition.length);
    if (this.compositionSent === this.composition && text.startsWith(this.composition)) {
      this.compositionSent += gained.slice(0, this.echoed(gained));
    }
    this.composition = text;
  }

  compositionEnd(event) {
    this.compositionUpdate({ data: event.data ?? this.composition });
    this.catchUp();
    this.composing = false;
    this.field.value = '';
  }

  // A key taken under an input method ends the text being composed: that text comes first, and
  // what the composition gains after it comes at its end.
  takeComposition() {
    if (!this.composing) return;
    this.catchUp();
    this.compositionClosed = true;
  }

  // The program's copy of the composition brought to what is composed: Backspaces for what it has
  // beyond their common start, then the rest.
  catchUp() {
    const had = [...this.compositionSent];
    const text = [...this.composition];
    let common = 0;
    while (common < had.length && had[common] === text[common]) common += 1;
    if (common < had.length && this.compositionClosed) return;
    for (let i = common; i < had.length; i += 1) this.pressKey('Backspace');
    this.type(text.slice(common).join(''));
    this.compositionSent = this.composition;
  }

  // How many characters at the start of `text` the browser inserts for keys taken at their
  // keydown; their echoes are spent, with any before them, which are not coming.
  echoed(text) {
    const now = this.now();
    this.echoes = this.echoes.filter((echo) => now - echo.time <= ECHO_MS);
    let length = 0;
    while (length < text.length) {
      const found = this.echoes.findIndex((echo) => text.startsWith(echo.text, length));
      if (found < 0) break;
      length += this.echoes[found].text.length;
      this.echoes.splice(0, found + 1);
    }
    return length;
  }

  takeInput(inputType, data) {
    if (LINE_BREAKS.has(inputType)) {
      if (this.echoed('\n') === 0) this.type('\n');
    } else if (BACKWARD_DELETES.has(inputType)) {
      if (this.echoed('\b') === 0) this.pressKey('Backspace');
    } else if (inputType === 'deleteContentForward') {
      this.pressKey('Delete');
    } else if (INSERTS.has(inputType) || inputType === undefined) {
      this.type(data.slice(this.echoed(data)));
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

  // Takes the keys pressed on `element` itself (the page, while the field is not shown yet and
  // so cannot have the keyboard) as the field's own, until the function returned is called.
  takeKeysPressedOn(element) {
    const keyDown = (event) => { if (event.target === element) this.keyDown(event); };
    const keyUp = (event) => { if (event.target === element) this.keyUp(event); };
    element.addEventListener('keydown', keyDown);
    element.addEventListener('keyup', keyUp);
    return () => {
      element.removeEventListener('keydown', keyDown);
      element.removeEventListener('keyup', keyUp);
    };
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
