// Keeps the page playable offline once it has been loaded: every answer
// from the server is kept, and used when the server cannot be reached.
'use strict';

const CacheName = 'flonkard';
const SiteFiles = [
  './',
  'index.html',
  'page.css',
  'page.js',
  'address.js',
  'speaker.js',
  'touch_keys.js',
  'gamepad.js',
  'png_picture.js',
  'speaker_worklet.js',
  'flonkard.js',
  'flonkard.wasm',
  'flonkard.data',
  'flonkard.svg',
  'flonkard-192.png',
  'flonkard-512.png',
  'flonkard-maskable.png',
  'manifest.webmanifest',
  'recordings.js',
  'replay_player.js',
  'replay.css',
  'data_sets.js',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CacheName)
      .then((cache) => cache.addAll(SiteFiles))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// The server first, so that a new build is seen at once; the kept copy
// when there is no answer.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CacheName).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() =>
        caches
          .match(request, {ignoreSearch: request.mode === 'navigate'})
          .then((kept) => kept || Response.error()),
      ),
  );
});
