// The page around the game: the module's settings, the loading bar, notices, the
// service worker, and the host calls the game makes (the same calls a phone's host
// app answers): links, e-mail, sharing, the network state, ads and analytics.
/* exported Module */
'use strict';

var Module = (function () {
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var noticeBox = document.getElementById('notice');
  var log = [];

  function notice(text, seconds) {
    noticeBox.textContent = text;
    noticeBox.style.display = 'block';
    clearTimeout(notice.timer);
    notice.timer = setTimeout(function () {
      noticeBox.style.display = 'none';
    }, (seconds || 6) * 1000);
  }
  var notices = {
    'not-saving': 'This browser keeps nothing between visits: the game plays, but nothing is saved.',
    'save-failed': 'The game could not be saved on this device; it plays on.',
  };
  var shown = {};

  // Links open beside the game; mail goes to the device's mail program.
  function openUrl(url) {
    if (!/^(https?:|mailto:)/i.test(url)) {
      hostLine('Host: refused to open ' + url);
      return;
    }
    if (/^mailto:/i.test(url)) location.href = url;
    else window.open(url, '_blank', 'noopener');
    hostLine('Host: opened ' + url);
  }
  function mailto(address, subject, body) {
    openUrl('mailto:' + encodeURIComponent(address) + '?subject=' + encodeURIComponent(subject || '') +
      '&body=' + encodeURIComponent(body || ''));
  }
  function copy(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(function () {
        notice('Link copied');
      }, function () {
        hostLine('Host: cannot copy to the clipboard');
      });
    }
    hostLine('Host: copied ' + text);
  }
  function share(text, url) {
    if (navigator.share) {
      navigator.share({ text: text, url: url || undefined }).catch(function () {});
      hostLine('Host: shared through the browser');
    } else {
      copy(url ? text + ' ' + url : text);
    }
  }
  function hostLine(line) {
    log.push(line);
    if (Module.moxaloReady) Module.ccall('moxalo_web_log', null, ['string'], [line]);
    else console.log(line);
  }

  // Host calls by "class.method"; arguments arrive as the method's parameters.
  // Calls not listed do nothing and return false, 0 or "".
  var helper = 'com/velbrook/zqhelper/Helper.';
  var ads = 'com/velbrook/zqads/Ads.';
  var host = {};
  host[helper + 'sharedOpenUrl'] = openUrl;
  host[helper + 'sharedCanSendEmail'] = function () { return true; };
  host[helper + 'sharedSendEmail'] = mailto;
  host[helper + 'sharedIsDeviceTablet'] = function () {
    return Math.min(screen.width, screen.height) >= 600;
  };
  host[helper + 'sharedHasNetworkConnection'] = function () { return navigator.onLine; };
  host[helper + 'sharedCopyToClipboard'] = copy;
  host[helper + 'sharedNativeShareText'] = function (text, url) { share(text, url); };
  host[helper + 'sharedIsWhatsAppInstalled'] = function () { return false; };
  host[helper + 'sharedGetAdvertisingID'] = function () { return ''; };

  // A push link: ?push=KEY:VALUE arrives as the push the game listens for.
  var push = params.get('push');
  var pushKeys = {};
  host[ads + 'sharedListenForPushKey'] = function (key) {
    pushKeys[key] = true;
    if (push && push.split(':')[0] === key) {
      var value = push.slice(key.length + 1);
      setTimeout(function () {
        Module.ccall('moxalo_web_push', null, ['string', 'string'], [key, value]);
      }, 0);
    }
  };

  // The script command "host push KEY VALUE" (and any other way the game is handed one).
  host[ads + 'receivePush'] = function (key, value) {
    if (!pushKeys[key]) {
      hostLine('Host: push key ' + key + ' is not listened for');
      return;
    }
    Module.ccall('moxalo_web_push', null, ['string', 'string'], [key, value]);
  };

  // Dialogs in the page, answered by a press or by the script's "host dialog N".
  var dialogButtons = [];
  var dialogBox = document.getElementById('dialog');
  function answerDialog(position) {
    if (dialogButtons.indexOf(position) < 0) {
      hostLine('Host: ' + (dialogButtons.length ? 'the dialog has no button ' + position : 'no dialog is open'));
      return;
    }
    dialogButtons = [];
    dialogBox.style.display = 'none';
    Module.ccall('moxalo_web_dialog', null, ['number'], [position]);
  }
  host[helper + 'sharedShowDialogBox'] = function (title, message, b1, b2, b3) {
    dialogButtons = [];
    dialogBox.innerHTML = '';
    var heading = document.createElement('h2');
    heading.textContent = title || '';
    var text = document.createElement('p');
    text.textContent = message || '';
    dialogBox.appendChild(heading);
    dialogBox.appendChild(text);
    [b1, b2, b3].forEach(function (label, i) {
      if (!label) return;
      dialogButtons.push(i);
      var button = document.createElement('button');
      button.textContent = label;
      button.onclick = function () { answerDialog(i); };
      dialogBox.appendChild(button);
    });
    dialogBox.style.display = 'block';
  };
  host[helper + 'answerDialog'] = answerDialog;

  function format(value) {
    if (typeof value === 'string') return JSON.stringify(value);
    if (Array.isArray(value)) return '[' + value.map(format).join(', ') + ']';
    return String(value);
  }
  var callLog = [];
  function hostCall(name, args) {
    callLog.push(name);
    // Every call is logged as the desktop's host classes log theirs.
    hostLine('Host: ' + name.slice(name.lastIndexOf('.') + 1) + (args.length ? ' ' + args.map(format).join(' ') : ''));
    var f = host[name];
    if (!f) return undefined;
    return f.apply(null, args);
  }

  addEventListener('online', function () { hostLine('Host: online'); });
  addEventListener('offline', function () { hostLine('Host: offline'); });

  // The offline copy fetches every file of the site: it starts once the game has
  // what it needs (moxaloRegisterWorker, called when the rest of the content is in),
  // so that it never competes with the first screen; a while after the page's load
  // at the latest.
  var workerAsked = false;
  function registerWorker() {
    if (workerAsked || !('serviceWorker' in navigator) || params.get('sw') === '0') return;
    workerAsked = true;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.log('moxalo: no offline copy: ' + e.message);
    });
  }
  addEventListener('load', function () {
    setTimeout(registerWorker, 20000);
  });

  return {
    canvas: canvas,
    moxaloLog: log,
    moxaloHostCalls: callLog,
    moxaloHostCall: hostCall,
    moxaloRegisterWorker: registerWorker,
    print: function (text) {
      log.push(text);
      console.log(text);
    },
    printErr: function (text) {
      log.push(text);
      console.log(text);
    },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) loading.querySelector('progress').value = Number(m[1]) / Number(m[2]);
    },
    moxaloOnStarted: function () {
      loading.style.display = 'none';
      document.body.classList.add('playing');
      canvas.focus();
    },
    moxaloNotice: function (kind) {
      if (shown[kind]) return;
      shown[kind] = true;
      notice(notices[kind] || kind, 8);
    },
    onAbort: function (what) {
      loading.textContent = 'The game stopped: ' + what;
      loading.style.display = 'flex';
    },
  };
})();
