// The service worker under node, two builds of it over one store of caches and one set of open
// pages: each page gets the files of the build it was opened with, to the last, and a build's
// files go once no page uses them.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const ORIGIN = 'https://tivora.example';
const FILES = ['./', 'index.html', 'main.js', 'tivora.js', 'tivora.wasm'];
const template = readFileSync(new URL('../../../src/web/site/sw.js.in', import.meta.url), 'utf8');

class FakeRequest {
  constructor(url, init = {}) {
    this.url = new URL(url, ORIGIN + '/').href;
    this.method = init.method ?? 'GET';
    this.mode = init.mode ?? 'cors';
  }
}

const withoutSearch = (url) => url.split('?')[0];

// The caches of the origin, shared by the workers; what the network serves is the newest build.
class Caches {
  constructor() {
    this.stores = new Map();
    this.network = 'two';
  }
  async open(name) {
    if (!this.stores.has(name)) this.stores.set(name, new Map());
    const store = this.stores.get(name);
    const network = () => this.network;
    return {
      async match(request) { return store.get(withoutSearch(request.url))?.clone(); },
      async put(request, response) { store.set(withoutSearch(request.url), response); },
      async addAll(requests) {
        for (const request of requests) store.set(request.url, new Response(`${request.url} of build ${network()}`));
      },
      async keys() { return [...store.keys()].map((url) => new FakeRequest(url)); },
      async delete(request) { return store.delete(withoutSearch(request.url)); },
    };
  }
  async match(request, { cacheName }) {
    return this.stores.get(cacheName)?.get(withoutSearch(request.url))?.clone();
  }
  async keys() { return [...this.stores.keys()]; }
  async delete(name) { return this.stores.delete(name); }
}

// The origin as the workers see it: its caches, its open pages, the time.
function origin() {
  return { caches: new Caches(), pages: new Set(), now: { time: 0 }, registration: { installing: null, waiting: null } };
}

// One build's worker, started on the origin.
function worker(site, build) {
  const handlers = {};
  const self = {
    location: new URL(ORIGIN + '/sw.js'),
    registration: site.registration,
    addEventListener: (type, handler) => { handlers[type] = handler; },
    skipWaiting: () => { self.skippedWaiting = true; },
    clients: {
      matchAll: async () => [...site.pages].map((id) => ({ id })),
      claim: async () => {},
    },
  };
  const context = vm.createContext({
    self, caches: site.caches, Request: FakeRequest, Response, URL, JSON, Map, Set, Promise,
    encodeURIComponent, decodeURIComponent, Date: { now: () => site.now.time },
    fetch: async (request) => new Response(`${request.url} from the network`),
  });
  vm.runInContext(template.replace('@TIVORA_BUILD@', build)
    .replace('@TIVORA_FILES@', FILES.map((file) => `'${file}'`).join(', ')), context);
  // Runs a handler as the browser does: the promises it hands over, awaited.
  const dispatch = async (type, fields = {}) => {
    const promises = [];
    let response;
    handlers[type]({ ...fields, waitUntil: (promise) => promises.push(promise), respondWith: (promise) => { response = promise; } });
    await Promise.all(promises);
    return response;
  };
  return {
    self,
    install: () => dispatch('install'),
    activate: () => dispatch('activate'),
    message: (data) => dispatch('message', { data }),
    // A page opened through this worker: its document, then its files as it asks for them.
    async open(id, ...files) {
      site.pages.add(id);
      return [await this.document(id), ...(await this.files(id, ...files))];
    },
    // A page's document, fetched: the page is not open until it has come.
    async document(id) {
      return (await dispatch('fetch', { request: new FakeRequest('/', { mode: 'navigate' }), resultingClientId: id })).text();
    },
    // The text of each file, or null for one the worker leaves to the browser.
    async files(id, ...files) {
      const texts = [];
      for (const file of files) {
        const response = await dispatch('fetch', { request: new FakeRequest(file), clientId: id });
        texts.push(response ? await response.text() : null);
      }
      return texts;
    },
  };
}

const of = (file, build) => `${ORIGIN}/${file} of build ${build}`;

// A build's worker, installed from the network's files and in control.
async function inControl(site, build, network) {
  site.caches.network = network;
  const started = worker(site, build);
  await started.install();
  await started.activate();
  return started;
}

test('a page loading while a new build takes over keeps to its own build to the last file', async () => {
  const site = origin();
  const one = await inControl(site, '0001', 'one');
  assert.deepEqual(await one.open('loaded', 'main.js'), [of('', 'one'), of('main.js', 'one')]);
  assert.deepEqual(await one.open('loading', 'main.js'), [of('', 'one'), of('main.js', 'one')]);

  site.caches.network = 'two';
  const two = worker(site, '0002');
  await two.install();
  await two.message('take-over');
  assert.ok(two.self.skippedWaiting);
  await two.activate();
  // The page that was loading asks the new worker for the rest of its files.
  assert.deepEqual(await two.files('loading', 'tivora.js', 'tivora.wasm?v=1'),
    [of('tivora.js', 'one'), of('tivora.wasm', 'one')]);
  assert.deepEqual(await two.open('new', 'main.js'), [of('', 'two'), of('main.js', 'two')]);
  assert.deepEqual((await site.caches.keys()).sort(), ['tivora-0001', 'tivora-0002', 'tivora-pages']);
  // Once the pages of the first build are closed, its files go at the next page's start.
  site.pages.delete('loaded');
  site.pages.delete('loading');
  await two.message('running');
  assert.deepEqual((await site.caches.keys()).sort(), ['tivora-0002', 'tivora-pages']);
});

test("a build's files are dropped once no page uses it, and kept while one on its way may", async () => {
  const site = origin();
  const one = await inControl(site, '0001', 'one');
  await one.open('old');
  await one.document('coming');
  const two = await inControl(site, '0002', 'two');
  await two.open('new');

  site.pages.delete('old');
  await two.message('running');
  assert.ok((await site.caches.keys()).includes('tivora-0001'), 'a page just noted may still be on its way');
  site.now.time += 60 * 1000;
  await two.message('running');
  assert.deepEqual((await site.caches.keys()).sort(), ['tivora-0002', 'tivora-pages']);
  assert.deepEqual(await two.files('new', 'main.js'), [of('main.js', 'two')]);
  // A newer build's files are kept while its worker installs or waits.
  const three = worker(site, '0003');
  site.registration.installing = three.self;
  await three.install();
  await two.message('running');
  site.registration.installing = null;
  site.registration.waiting = three.self;
  await two.message('running');
  assert.ok((await site.caches.keys()).includes('tivora-0003'), 'a waiting build keeps its files');
  // A worker started afresh reads the notes of the pages before it.
  assert.deepEqual(await worker(site, '0002').files('new', 'tivora.js'), [of('tivora.js', 'two')]);
});

test('a file no build holds comes from the network, and requests of other sites are let through', async () => {
  const site = origin();
  const one = await inControl(site, '0001', 'two');
  assert.deepEqual(await one.open('page', 'favicon.ico'), [of('', 'two'), `${ORIGIN}/favicon.ico from the network`]);
  assert.deepEqual(await one.files('page', 'https://elsewhere.example/x.js'), [null]);
});
