// The minimal page the web page's start is measured against: a program built with the same
// compiler and flags, whose only work is to paint one 720 x 400 frame on a canvas and mark it,
// painted and, after the browser's frame that shows it, shown.
#include <emscripten/emscripten.h>

int main(void) {
  EM_ASM({
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    context.putImageData(context.createImageData(720, 400), 0, 0);
    performance.mark('tivora-first-frame');
    requestAnimationFrame(() => setTimeout(() => performance.mark('tivora-frame-shown')));
  });
  return 0;
}
