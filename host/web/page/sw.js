// The offline copy of the game: every file of the site is kept at the first visit,
// and the game is then served from it, with or without a network. A new build has a
// new version; its files replace the old ones on the next visit. Voice packs are
// fetched from the network as they are asked for (the game keeps what it installs).
'use strict';
var VERSION = '@VERSION@';
var FILES = ['@FILES@'];
var CACHE = 'moxalo-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) {
      return k.indexOf('moxalo-') === 0 && k !== CACHE;
    }).map(function (k) {
      return caches.delete(k);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || request.headers.has('range')) return;
  var url = new URL(request.url);
  if (url.origin !== location.origin || url.pathname.indexOf('/voice_packs/') >= 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page itself is matched without its query (settings, scripts).
    return cache.match(request, { ignoreSearch: url.pathname.endsWith('/') || url.pathname.endsWith('.html') })
      .then(function (hit) {
        return hit || fetch(request);
      });
  }));
});
