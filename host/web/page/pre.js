// The page's side of the game, run before the game starts: settings from the address
// and the device, the store's folder in the browser's lasting storage (IndexedDB),
// an automation script from the address, the back button, the page's lifecycle,
// sound unlocked by the first touch, and the calls the game makes into its host.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency, _moxalo_web_back,
   _moxalo_web_visibility, _moxalo_web_log, _moxalo_web_content_arrived,
   _moxalo_web_safe_margins */

(function () {
  var params = new URLSearchParams(location.search);
  var lang = params.get('lang') || (navigator.language || 'en').slice(0, 2);
  Module.moxaloSettings = {
    language: lang,
    seed: params.get('seed') || '',
    mute: params.get('mute') || '',
    size: params.get('size') || '1280x720',
    script: params.get('script') || '',
  };
  Module.moxaloLog = Module.moxaloLog || [];
  var hostLog = function (line) {
    Module.moxaloLog.push(line);
    if (Module.moxaloReady) _moxalo_web_log(line);
    else console.log(line);
  };

  // ---- the store: /data lives in IndexedDB ----
  var saving = { enabled: true, busy: false, again: false, timer: 0, told: false };
  Module.moxaloSaving = saving;
  function tellNotSaving(reason) {
    if (saving.told) return;
    saving.told = true;
    hostLog('Host: this browser keeps nothing between visits (' + reason + '): playing without saving');
    if (Module.moxaloNotice) Module.moxaloNotice('not-saving');
  }
  function save() {
    if (!saving.enabled) return;
    if (saving.busy) {
      saving.again = true;
      return;
    }
    saving.busy = true;
    FS.syncfs(false, function (error) {
      saving.busy = false;
      if (error) {
        // A full quota, or storage taken away: the game plays on, from memory.
        hostLog('Host: cannot save the store: ' + (error.message || error.name || error));
        if (Module.moxaloNotice) Module.moxaloNotice('save-failed');
      } else {
        Module.moxaloSaves = (Module.moxaloSaves || 0) + 1;
      }
      if (saving.again) {
        saving.again = false;
        save();
      }
    });
  }
  Module.moxaloSave = save;
  // Told after every commit of the store; a burst of commits is saved once.
  Module.moxaloStoreCommitted = function () {
    if (saving.timer) return;
    saving.timer = setTimeout(function () {
      saving.timer = 0;
      save();
    }, 0);
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    try {
      if (typeof indexedDB === 'undefined' || params.get('nostore') === '1') throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      saving.enabled = false;
      tellNotSaving(e.message);
      return;
    }
    addRunDependency('moxalo-store');
    FS.syncfs(true, function (error) {
      if (error) {
        saving.enabled = false;
        tellNotSaving(error.message || String(error));
      }
      removeRunDependency('moxalo-store');
    });
  });

  // ---- the rest of the content (more/index.json, written by host/web/site.py) ----
  // moxalo.data holds what the first screens need. The fonts of the page's language
  // come before the game starts; the other parts once its home screen is up (the
  // game calls moxaloFetchRest), each file checked against its SHA-256: a damaged
  // one is left out (logged), and the game treats it as missing.
  var SCRIPTS = { ar: 'arabic', hi: 'devanagari', th: 'thai', ja: 'cjk', ko: 'cjk', zh: 'cjk' };
  var more = { index: null, done: {}, started: false, checkless: false };
  function digestHex(bytes) {
    if (!(self.crypto && crypto.subtle)) return Promise.resolve(null);
    return crypto.subtle.digest('SHA-256', bytes).then(function (d) {
      return Array.prototype.map.call(new Uint8Array(d), function (b) {
        return (b < 16 ? '0' : '') + b.toString(16);
      }).join('');
    });
  }
  function placeFiles(part, bytes) {
    var files = part.files.slice();
    // A batch at a time, so that the frames go on between them.
    function batch() {
      if (!files.length) return Promise.resolve();
      var now = files.splice(0, 24);
      return Promise.all(now.map(function (f) {
        var body = bytes.subarray(f[1], f[1] + f[2]);
        return digestHex(body).then(function (hex) {
          if (hex === null && !more.checkless) {
            more.checkless = true;
            hostLog('Host: this page cannot check the files it fetches (no secure context); taken as they come');
          }
          if (hex !== null && hex !== f[3]) {
            hostLog('Host: ' + f[0] + ' in ' + part.data + ' is damaged (its SHA-256 differs); left out');
            return;
          }
          FS.mkdirTree(f[0].slice(0, f[0].lastIndexOf('/')));
          FS.writeFile(f[0], body);
        });
      })).then(function () {
        return new Promise(function (r) { setTimeout(r, 0); });
      }).then(batch);
    }
    return batch();
  }
  function fetchPart(part, attempt) {
    if (more.done[part.name]) return Promise.resolve();
    return fetch(part.data).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    }).then(function (buffer) {
      if (buffer.byteLength !== part.size) throw new Error(buffer.byteLength + ' bytes, not ' + part.size);
      more.done[part.name] = true;
      return placeFiles(part, new Uint8Array(buffer));
    }).catch(function (e) {
      if ((attempt || 0) >= 2) {
        hostLog('Host: cannot fetch ' + part.data + ' (' + e.message + '); its screens show what is there');
        return;
      }
      return new Promise(function (r) { setTimeout(r, 2000); }).then(function () {
        return fetchPart(part, (attempt || 0) + 1);
      });
    });
  }
  Module.moxaloFetchRest = function () {
    if (!more.index && Module.moxaloRegisterWorker) Module.moxaloRegisterWorker();
    if (more.started || !more.index) return;
    more.started = true;
    more.index.parts.reduce(function (chain, part) {
      return chain.then(function () { return fetchPart(part); });
    }, Promise.resolve()).then(function () {
      Module.moxaloRestArrived = true;
      if (Module.moxaloReady) _moxalo_web_content_arrived();
      if (Module.moxaloRegisterWorker) Module.moxaloRegisterWorker();
    });
  };
  Module.preRun.push(function () {
    addRunDependency('moxalo-more');
    fetch('more/index.json').then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    }).then(function (index) {
      more.index = index;
      var fonts = 'fonts-' + SCRIPTS[lang];
      var part = index.parts.filter(function (p) { return p.name === fonts; })[0];
      Module.moxaloMoreContent = true;
      Module.moxaloComing = [];
      index.parts.forEach(function (p) {
        if (p !== part) p.files.forEach(function (f) { Module.moxaloComing.push(f[0]); });
      });
      return part && fetchPart(part);
    }).catch(function (e) {
      hostLog('Host: no list of the rest of the content (' + e.message + ')');
    }).then(function () {
      removeRunDependency('moxalo-more');
    });
  });

  // ---- an automation script named in the address ----
  if (Module.moxaloSettings.script) {
    Module.preRun.push(function () {
      addRunDependency('moxalo-script');
      fetch(Module.moxaloSettings.script)
        .then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.text();
        })
        .then(function (text) {
          FS.writeFile('/tmp/script.txt', text);
        })
        .catch(function (e) {
          console.error('moxalo: cannot read the script ' + Module.moxaloSettings.script + ': ' + e.message);
        })
        .then(function () {
          removeRunDependency('moxalo-script');
        });
    });
  }

  // ---- the game's lifecycle ----
  Module.moxaloStarted = function () {
    Module.moxaloReady = true;
    Module.moxaloStartedAt = performance.now();
    // The back button comes back to this page once: each press is the game's back key.
    history.pushState({ moxalo: true }, '');
    addEventListener('popstate', function () {
      history.pushState({ moxalo: true }, '');
      _moxalo_web_back();
    });
    document.addEventListener('visibilitychange', function () {
      var visible = document.visibilityState === 'visible';
      _moxalo_web_visibility(visible ? 1 : 0);
      if (!visible) save();
    });
    addEventListener('pagehide', save);
    // The game asks for the rest once its houses are up; if it never does, soon anyway.
    setTimeout(Module.moxaloFetchRest, 5000);
    // The notch, rounded corners and browser bars: CSS safe-area insets, read from a
    // probe padded by them, keep the game's controls clear; they change on rotation.
    var probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
      'env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    function safeMargins() {
      var s = getComputedStyle(probe);
      _moxalo_web_safe_margins(parseFloat(s.paddingTop) || 0, parseFloat(s.paddingRight) || 0,
        parseFloat(s.paddingBottom) || 0, parseFloat(s.paddingLeft) || 0);
    }
    safeMargins();
    addEventListener('resize', safeMargins);
    if (Module.moxaloOnStarted) Module.moxaloOnStarted();
  };
  Module.moxaloEnded = function (status) {
    Module.moxaloStatus = status;
    save();
    if (Module.moxaloOnEnded) Module.moxaloOnEnded(status);
  };

  // ---- sound: browsers start audio only after a touch or a key ----
  var contexts = [];
  Module.autoResumeAudioContext = function (context) {
    contexts.push(context);
  };
  function resumeAudio() {
    contexts.forEach(function (c) {
      if (c.state !== 'running') c.resume();
    });
  }
  ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    addEventListener(type, resumeAudio, true);
  });
})();

// SDL's page code calls these by name; this compiler's runtime has neither.
// eslint-disable-next-line no-unused-vars
var dynCall = function (signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
};
var autoResumeAudioContext = function (context) {
  Module.autoResumeAudioContext(context);
};
