// The row of on-screen keys for what a phone's keyboard lacks: each a button named exactly as
// its key. Ctrl and Alt are sticky: a tap holds one for the next key, from the row or from the
// keyboard, and the button shows that it is held until then (a second tap lets it go).

import { FLAG_ALT, FLAG_CTRL, FLAG_RELEASE } from './key_mapping.js';

export const ROW_KEYS = [
  { name: 'Esc', code: 'Escape' },
  { name: 'Enter', code: 'Enter' },
  { name: 'Backspace', code: 'Backspace' },
  { name: 'Ins', code: 'Insert' },
  { name: 'Del', code: 'Delete' },
  { name: 'Home', code: 'Home' },
  { name: 'End', code: 'End' },
  { name: 'Left', code: 'ArrowLeft', label: '\u2190' },
  { name: 'Right', code: 'ArrowRight', label: '\u2192' },
  { name: 'Up', code: 'ArrowUp', label: '\u2191' },
  { name: 'Down', code: 'ArrowDown', label: '\u2193' },
  { name: 'Ctrl', sticky: FLAG_CTRL },
  { name: 'Alt', sticky: FLAG_ALT },
  // These three act through the keyboard hook, as the PC's keys do: Break is Ctrl+Pause.
  { name: 'Break', code: 'Pause', flags: FLAG_CTRL },
  { name: 'Pause', code: 'Pause' },
  { name: 'Ctrl+PrtSc', code: 'PrintScreen', flags: FLAG_CTRL },
];

// Ctrl and Alt held on the row for the next key.
export class StickyModifiers {
  constructor(onChange = () => {}) {
    this.flags = 0;
    this.onChange = onChange;
  }

  toggle(flag) {
    this.flags ^= flag;
    this.onChange(this.flags);
  }

  // The flags held, for the key about to go; they are let go.
  take() {
    const flags = this.flags;
    if (flags !== 0) {
      this.flags = 0;
      this.onChange(0);
    }
    return flags;
  }
}

// The events a tap on a key of the row gives: its press and its release.
export function rowKeyEvents(rowKey, heldFlags) {
  const flags = (rowKey.flags || 0) | heldFlags;
  return [
    { code: rowKey.code, key: rowKey.code, flags },
    { code: rowKey.code, key: rowKey.code, flags: flags | FLAG_RELEASE },
  ];
}

// Fills `container` with the row's buttons. A tap keeps the text field's focus (and the phone's
// keyboard open); `afterKey` gives focus back where typing works after a click from elsewhere.
export function buildKeyRow(container, modifiers, send, afterKey) {
  const stickyButtons = [];
  for (const rowKey of ROW_KEYS) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = rowKey.label || rowKey.name;
    if (rowKey.label) button.setAttribute('aria-label', rowKey.name);
    button.dataset.key = rowKey.name;
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('mousedown', (event) => event.preventDefault());
    if (rowKey.sticky) {
      button.setAttribute('aria-pressed', 'false');
      stickyButtons.push([button, rowKey.sticky]);
      button.addEventListener('click', () => {
        modifiers.toggle(rowKey.sticky);
        afterKey();
      });
    } else {
      button.addEventListener('click', () => {
        for (const event of rowKeyEvents(rowKey, modifiers.take())) send(event);
        afterKey();
      });
    }
    container.appendChild(button);
  }
  modifiers.onChange = (flags) => {
    for (const [button, flag] of stickyButtons) {
      button.setAttribute('aria-pressed', String((flags & flag) !== 0));
    }
  };
}
