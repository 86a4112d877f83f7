// The page's side of the game, run before the game starts: settings from the address
// and the device, the store's folder in the browser's lasting storage (IndexedDB),
// an automation script from the address, the back button, the page's lifecycle,
// sound unlocked by the first touch, and the calls the game makes into its host.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency, _moxalo_web_back,
   _moxalo_web_visibility, _moxalo_web_log, _moxalo_web_safe_margins */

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
