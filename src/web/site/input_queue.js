// The page's keys and typed characters wait here until the program asks for one; a waiting
// program is resumed by the next one or by its timeout, and by nothing else.

export class InputQueue {
  constructor() {
    this.events = [];
    this.resume = null;
  }

  push(event) {
    this.events.push(event);
    if (this.resume !== null) {
      const resume = this.resume;
      this.resume = null;
      resume(this.events.shift());
    }
  }

  // The next event, or null once `timeout` milliseconds (negative: none) have passed.
  next(timeout) {
    if (this.events.length > 0) return Promise.resolve(this.events.shift());
    return new Promise((resolve) => {
      let timer = null;
      this.resume = (event) => {
        if (timer !== null) clearTimeout(timer);
        resolve(event);
      };
      if (timeout >= 0) {
        timer = setTimeout(() => {
          this.resume = null;
          resolve(null);
        }, timeout);
      }
    });
  }

  waiting() {
    return this.events.length > 0;
  }

  discard() {
    this.events.length = 0;
  }
}
