// Puts the page's script modules together as one module, so that the browser fetches one file for
// them instead of one per module: each module imported by the entry becomes a function scope of
// its own, evaluated once, before the modules that import it, returning what it exports; an
// import becomes a constant taken from that. The modules keep to the forms this understands,
// and anything else fails the build:
//   import { a, b as c } from './name.js';             (one line)
//   export const|function|async function|class name ...
// A dynamic import() is left as it is.
//
// Usage: node bundle_modules.mjs ENTRY.js OUTPUT.js

import { readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';

const IMPORT = /^import\s*\{([^}]*)\}\s*from\s*'\.\/([\w-]+\.js)';[ \t]*$/gm;
const EXPORT = /^export\s+(?:const|function|async\s+function|class)\s+([A-Za-z_$][\w$]*)/gm;
const ANY_IMPORT = /^\s*import\s*[^\s(]/m;
const ANY_EXPORT = /^\s*export\b/m;

function fault(file, message) {
  throw new Error(`${file}: ${message}`);
}

// The module's imports ([{ from, names: [[exported, local]] }]), exports and text without them.
function readModule(folder, file) {
  const source = readFileSync(join(folder, file), 'utf8');
  const imports = [];
  let body = source.replace(IMPORT, (line, names, from) => {
    imports.push({
      from,
      names: names.split(',').map((name) => name.trim()).filter(Boolean).map((name) => {
        const parts = name.split(/\s+as\s+/);
        return [parts[0], parts[1] || parts[0]];
      }),
    });
    return '';
  });
  const exports = [...body.matchAll(EXPORT)].map((match) => match[1]);
  body = body.replace(/^export\s+(?=(?:const|function|async\s+function|class)\s)/gm, '');
  if (ANY_IMPORT.test(body)) fault(file, 'an import of a form the bundler does not know');
  if (ANY_EXPORT.test(body)) fault(file, 'an export of a form the bundler does not know');
  return { file, imports, exports, body };
}

const scopeName = (file) => 'module_' + basename(file, '.js').replace(/\W/g, '_');

function importsAsConstants(module) {
  return module.imports.map(({ from, names }) =>
    `const { ${names.map(([name, local]) => (name === local ? name : `${name}: ${local}`)).join(', ')} } = ` +
    `${scopeName(from)};\n`).join('');
}

// The modules in an order in which each comes after the modules it imports.
function inOrder(folder, entry) {
  const modules = new Map();
  const visiting = new Set();
  const order = [];
  const scopes = new Map(); // scope name -> module
  const visit = (file, importer) => {
    if (modules.has(file)) return;
    if (visiting.has(file)) fault(importer, `imports ${file}, which imports it back`);
    const scope = scopeName(file);
    if (scopes.has(scope)) fault(file, `takes the same name in the bundle as ${scopes.get(scope)}`);
    scopes.set(scope, file);
    visiting.add(file);
    const module = readModule(folder, file);
    for (const { from, names } of module.imports) {
      visit(from, file);
      for (const [name] of names) {
        if (!modules.get(from).exports.includes(name)) fault(file, `imports ${name}, which ${from} does not export`);
      }
    }
    visiting.delete(file);
    modules.set(file, module);
    order.push(module);
  };
  visit(entry, entry);
  return order;
}

export function bundle(entryPath) {
  const folder = dirname(entryPath);
  const modules = inOrder(folder, basename(entryPath));
  const entry = modules.pop();
  let text = `// The page's script, with the modules it imports, put together when the site was built.\n`;
  for (const module of modules) {
    text += `\n// ${module.file}\nconst ${scopeName(module.file)} = (() => {\n${importsAsConstants(module)}` +
      `${module.body}\nreturn { ${module.exports.join(', ')} };\n})();\n`;
  }
  return text + `\n// ${entry.file}\n${importsAsConstants(entry)}${entry.body}`;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [entry, output] = process.argv.slice(2);
  writeFileSync(output, bundle(entry));
}
