// The screen for a screen reader: its 25 rows as text, one element each, brought up to date at
// every present, and a polite live region that says what the program wrote since it last waited.

export class ScreenMirror {
  constructor(rowsContainer, liveRegion) {
    this.rows = [];
    for (let i = 0; i < 25; ++i) {
      const row = document.createElement('div');
      rowsContainer.appendChild(row);
      this.rows.push(row);
    }
    this.liveRegion = liveRegion;
  }

  showText(rows) {
    rows.forEach((text, i) => {
      if (this.rows[i] && this.rows[i].textContent !== text) this.rows[i].textContent = text;
    });
  }

  announce(text) {
    this.liveRegion.textContent = text;
  }

  // Says the last announcement again, as a change a screen reader hears: for a live region that
  // was out of the page when it was made. The region stays empty for a moment, longer than a
  // frame, so that the browser's tree sees it change; a newer announcement goes instead.
  repeatAnnouncement() {
    const text = this.liveRegion.textContent;
    if (!text) return;
    this.liveRegion.textContent = '';
    setTimeout(() => {
      if (this.liveRegion.textContent === '') this.liveRegion.textContent = text;
    }, 100);
  }
}
