// The build's putting together of the page's modules: the one file does what the modules did, and
// a module the bundler cannot read fails the build.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { bundle } from '../../../src/web/site/bundle_modules.mjs';

function withModules(files, check) {
  const folder = mkdtempSync(join(tmpdir(), 'tivora-bundle-'));
  try {
    for (const [name, text] of Object.entries(files)) writeFileSync(join(folder, name), text);
    check(folder);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Runs the bundle as a function body and gives what it logged.
function run(text) {
  const logged = [];
  new Function('log', text)((line) => logged.push(line));
  return logged;
}

test('each module runs once, after what it imports, with its own names and the names it imports', () => {
  withModules({
    'main.js': "import { twice as double, NAME } from './b.js';\nimport { count } from './a.js';\n" +
      "log(NAME + ' ' + double(21) + ' ' + count());\n",
    'b.js': "import { count } from './a.js';\nconst hidden = 2;\nexport const NAME = 'b';\n" +
      'export function twice(x) { count(); return hidden * x; }\nlog(\'b runs\');\n',
    'a.js': "let calls = 0;\nconst hidden = 'a';\nexport function count() { calls += 1; return calls; }\n" +
      "log('a runs ' + hidden);\n",
  }, (folder) => {
    assert.deepEqual(run(bundle(join(folder, 'main.js'))), ['a runs a', 'b runs', 'b 42 2']);
  });
});

test('a dynamic import is left as it is', () => {
  withModules({ 'main.js': "import('./tivora.js').then(() => {});\n" }, (folder) => {
    assert.match(bundle(join(folder, 'main.js')), /import\('\.\/tivora\.js'\)/);
  });
});

test('what the bundler cannot put together fails the build, naming the module', () => {
  const cases = [
    [{ 'main.js': "import x from './a.js';\n", 'a.js': '' }, /main\.js: an import of a form/],
    [{ 'main.js': "import { a } from './a.js';\n", 'a.js': 'const a = 1;\nexport { a };\n' }, /a\.js: an export of a form/],
    [{ 'main.js': "import { b } from './a.js';\n", 'a.js': 'export const a = 1;\n' }, /main\.js: imports b, which a\.js/],
    [{ 'main.js': "import { a } from './a.js';\n", 'a.js': "import { m } from './main.js';\nexport const a = 1;\n" },
      /a\.js: imports main\.js, which imports it back/],
    [{ 'main.js': "import { a } from './key-row.js';\nimport { b } from './key_row.js';\n",
      'key-row.js': 'export const a = 1;\n', 'key_row.js': 'export const b = 2;\n' },
    /key_row\.js: takes the same name in the bundle as key-row\.js/],
  ];
  for (const [files, fault] of cases) {
    withModules(files, (folder) => assert.throws(() => bundle(join(folder, 'main.js')), fault));
  }
});
