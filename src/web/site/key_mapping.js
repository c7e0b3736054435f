// The browser's keyboard events in the terms the program reads them: the physical key by its
// `code`, the character the layout gives by its `key`, and the modifiers as flags. A keydown that
// only an input method or a phone's keyboard can turn into text is left to the text field.

export const FLAG_SHIFT = 1;
export const FLAG_CTRL = 2;
export const FLAG_ALT = 4;
export const FLAG_ALT_GRAPH = 8;
export const FLAG_RELEASE = 16;
export const FLAG_TYPED = 32; // a character the text field took, in `key`, with no `code`

export function modifierFlags(event) {
  let flags = 0;
  if (event.shiftKey) flags |= FLAG_SHIFT;
  if (event.ctrlKey) flags |= FLAG_CTRL;
  if (event.altKey) flags |= FLAG_ALT;
  if (event.getModifierState && event.getModifierState('AltGraph')) flags |= FLAG_ALT_GRAPH;
  return flags;
}

// The names an iPad's hardware keyboard gives some keys in older Safari, with no `code`.
const IPAD_KEYS = {
  UIKeyInputUpArrow: 'ArrowUp',
  UIKeyInputDownArrow: 'ArrowDown',
  UIKeyInputLeftArrow: 'ArrowLeft',
  UIKeyInputRightArrow: 'ArrowRight',
  UIKeyInputEscape: 'Escape',
  UIKeyInputPageUp: 'PageUp',
  UIKeyInputPageDown: 'PageDown',
  UIKeyInputHome: 'Home',
  UIKeyInputEnd: 'End',
  Esc: 'Escape',
  Left: 'ArrowLeft',
  Right: 'ArrowRight',
  Up: 'ArrowUp',
  Down: 'ArrowDown',
  Del: 'Delete',
};

// Keys without a character, named by `key` alike on every layout: where a keyboard gives no
// `code`, the name stands for it.
const NAMED_KEYS = new Set(['Escape', 'Enter', 'Backspace', 'Tab', 'ArrowUp', 'ArrowDown',
  'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'Pause',
  'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12']);

// The keys whose `code` an input method still reports (its keydown says keyCode 229 and `key`
// "Process" or "Unidentified"): they are taken from the code, as are Ctrl and Alt with a letter or
// a digit. The input method keeps the rest: they arrive as text.
const RECOVERED_UNDER_IME = new Set(['Escape', 'Enter', 'NumpadEnter', 'Backspace', 'Tab',
  'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown',
  'Insert', 'Delete']);

// The US layout's character of a letter or digit key, for an event whose `key` does not say it.
function characterOfCode(code, shift) {
  const letter = /^Key([A-Z])$/.exec(code);
  if (letter) return shift ? letter[1] : letter[1].toLowerCase();
  const digit = /^Digit([0-9])$/.exec(code);
  return digit ? digit[1] : null;
}

export function underInputMethod(event) {
  return event.isComposing === true || event.keyCode === 229;
}

// The key a keydown (release false) or keyup (true) gives the program, as { code, key, flags };
// null when the text field is to take what it types.
export function pageKeyOf(event, release) {
  const flags = modifierFlags(event) | (release ? FLAG_RELEASE : 0);
  const code = event.code || '';
  const key = IPAD_KEYS[event.key] || event.key || '';
  if (underInputMethod(event)) {
    if (RECOVERED_UNDER_IME.has(code)) return { code, key: code === 'NumpadEnter' ? 'Enter' : code, flags };
    const character = characterOfCode(code, event.shiftKey);
    if (character !== null && (event.ctrlKey || event.altKey)) return { code, key: character, flags };
    return null;
  }
  if (code === '' || code === 'Unidentified') {
    return NAMED_KEYS.has(key) ? { code: key, key, flags } : null;
  }
  return { code, key, flags };
}

// Whether the key is one of the modifiers themselves, which the sticky modifiers do not end.
export function isModifierKey(code) {
  return /^(Shift|Control|Alt|Meta)(Left|Right)$/.test(code) || code === 'AltGraph';
}
