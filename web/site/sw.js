// Keeps the page's files, so that after one visit Orbela starts without a
// network. Every file is answered from the cache first; the cache is filled
// whole at installation and replaced when this file changes.
'use strict';

const CACHE = 'orbela-2.0-7';
const FILES = [
  './', 'index.html', 'presenter.js', 'orbela.js', 'orbela.wasm', 'texts-en.json', 'texts-pt_BR.json',
  'orbela-font.ttf', 'orbela-glyphs.bin.gz', 'manifest.webmanifest',
  'res/warning.svg', 'res/about.svg', 'res/app-scalable.svg',
  'res/talmor.html', 'res/talmor_en.html', 'res/talmor_pt_BR.html',
  ...Array.from({length: 11}, (_, i) => `res/Command3D${i + 1}.svg`),
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page itself is found whatever its parameters.
  const key = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html')
    ? new URL('./', self.location).href : event.request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, {ignoreSearch: true}))
    .then((hit) => hit || fetch(event.request)));
});
