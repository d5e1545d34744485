// The web player's page: checks the browser can run the game, shows the download's progress,
// mounts the browser's storage as the game's data folder, turns the page's query into the
// player's command line and gives tests window.picpuzzle (dumpScreen, designToPage).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bars = document.querySelectorAll('#bar > div, #later > div');
  const laterBar = document.getElementById('later');
  const DATA_DIR = '/data';

  function showMessage(text) {
    loading.style.display = 'none';
    canvas.style.display = 'none';
    const message = document.getElementById('message');
    message.textContent = text;
    message.style.display = 'flex';
  }

  function webglWorks() {
    try {
      const probe = document.createElement('canvas');
      return !!(probe.getContext('webgl2') || probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage('This browser cannot run the game: it has no WebAssembly. ' +
                'Please open the page in a current Chrome, Firefox, Safari or Edge.');
    return;
  }
  if (!webglWorks()) {
    showMessage('This browser cannot draw the game: WebGL is off or missing. ' +
                'Please turn on hardware acceleration or open the page in another browser.');
    return;
  }

  // ?seed=N&lang=CODE&autoplay=N do what --seed, --lang and --autoplay do.
  const query = new URLSearchParams(location.search);
  const base = new URL('.', location.href).href;
  // No threads in a page served from a plain host: background jobs run between frames.
  // The content package holds the game's files under /assets; the bundles stay on the server.
  const args = ['--data-dir', DATA_DIR, '--assets', '/assets', '--streaming-assets',
                base + 'streaming', '--workers', 'inline'];
  for (const [key, pattern] of [['seed', /^\d+$/], ['lang', /^[A-Za-z_-]{2,12}$/],
                                ['autoplay', /^\d+$/]]) {
    const value = query.get(key);
    if (value === null) continue;
    if (!pattern.test(value)) {
      console.error(`picpuzzle: ignoring ?${key}=${value}: not a valid value`);
      continue;
    }
    args.push('--' + key, value);
  }

  // Said once: the game plays on, but nothing it saves outlives the page.
  let storageRefusalSaid = false;
  function storageRefused(why) {
    if (storageRefusalSaid) return;
    storageRefusalSaid = true;
    console.warn('picpuzzle: progress will not be kept: the browser refuses storage (' + why + ')');
    const notice = document.getElementById('notice');
    notice.textContent = 'Progress will not be kept: this browser does not let the game store it.';
    notice.style.display = 'block';
    setTimeout(() => { notice.style.display = 'none'; }, 6000);
  }

  // One sync into IndexedDB at a time; a save made meanwhile is carried by one more.
  let syncing = false, syncAgain = false;
  function syncToStorage() {
    if (syncing) { syncAgain = true; return; }
    syncing = api.saving = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) storageRefused(String(error));
      if (syncAgain) { syncAgain = false; syncToStorage(); } else { api.saving = false; }
    });
  }

  const api = window.picpuzzle = {
    // saving: a save is on its way into the browser's storage.
    running: false, stopped: false, saving: false, frames: [], firstFrameAt: null,
    // laterIn: the later package's files are in the content folder.
    laterIn: false,
    // The object --dump-screen writes: texts, buttons (design pixels from the top left),
    // windows and the top window.
    dumpScreen() {
      return JSON.parse(Module.UTF8ToString(Module._picpuzzle_dump_screen()));
    },
    // The page coordinates of a design point: the design screen is fitted whole and centred
    // in the canvas.
    designToPage(x, y) {
      const rect = canvas.getBoundingClientRect();
      const dw = Module._picpuzzle_design_width(), dh = Module._picpuzzle_design_height();
      const scale = Math.min(rect.width / dw, rect.height / dh);
      return { x: rect.left + (rect.width - dw * scale) / 2 + x * scale,
               y: rect.top + (rect.height - dh * scale) / 2 + y * scale };
    },
  };

  window.Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (!m) return;
      for (const bar of bars) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    preRun: [() => {
      // Where the package put fontconfig's configuration and libthai's word dictionary.
      ENV.FONTCONFIG_FILE = '/fontconfig/fonts.conf';
      ENV.LIBTHAI_DICTDIR = '/libthai';
      // The data folder is the browser's storage, read in before the game starts.
      FS.mkdir(DATA_DIR);
      FS.mount(IDBFS, {}, DATA_DIR);
      addRunDependency('picpuzzle-storage');
      FS.syncfs(true, (error) => {
        if (error) storageRefused(String(error));
        removeRunDependency('picpuzzle-storage');
      });
    }],
    picpuzzleSync: syncToStorage,
    // The later package's files are in: the game looks at its content folder again.
    monitorRunDependencies(left) {
      if (left === 0 && laterLoading && api.running) {
        laterLoading = false;
        Module._picpuzzle_files_added();
        api.laterIn = true;
        laterBar.style.display = 'none';
      }
    },
    onRunning() {
      api.running = true;
      if (!api.laterIn) {
        laterLoading = true;
        laterBar.style.display = 'block';
        loadScript('later.js');
      }
      loading.style.display = 'none';
      // The canvas follows the window: SDL reads its size on a resize.
      window.dispatchEvent(new Event('resize'));
    },
    onFrame() {
      const now = performance.now();
      if (api.firstFrameAt === null) api.firstFrameAt = now;
      if (api.frames.length < 100000) api.frames.push(now);
    },
    onStopped() { api.stopped = true; },
    onAbort(what) { showMessage('The game stopped: ' + what); },
  };

  // The phone's back key goes back in the page's history: it reaches the game as Escape, and
  // the page stays.
  history.pushState({ picpuzzle: true }, '');
  window.addEventListener('popstate', () => {
    for (const type of ['keydown', 'keyup']) {
      const event = new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true });
      Object.defineProperty(event, 'keyCode', { get: () => 27 });
      Object.defineProperty(event, 'which', { get: () => 27 });
      window.dispatchEvent(event);
    }
    history.pushState({ picpuzzle: true }, '');
  });
  // The browser lets sound start only inside a gesture it counts as one: the end of a touch,
  // not its start, which is all SDL listens for; so the page resumes the sound on the end of
  // the first tap too.
  function resumeSound() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }
  for (const type of ['touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, resumeSound, { capture: true });
  }

  // The menu shows before the later package is in, but what a tap starts may need its files:
  // until they are in, taps are held (the bar at the bottom shows them coming). A held tap
  // still counts as the gesture that lets the browser's sound start.
  function holdUntilLaterIn(event) {
    if (api.laterIn || !api.running) return;
    resumeSound();
    event.stopPropagation();
    if (event.cancelable) event.preventDefault();
  }
  for (const type of ['touchstart', 'touchend', 'mousedown', 'mouseup', 'click']) {
    window.addEventListener(type, holdUntilLaterIn, { capture: true, passive: false });
  }

  // Nothing scrolls or zooms the page, whatever the browser makes of a gesture.
  for (const type of ['touchmove', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }

  // The content package first (it registers its download with Module), then the game. The
  // files the first screen does not need come in a later package, fetched once the game runs;
  // a seeded autoplay run plays the desktop's game, which has every file from the start, so
  // it waits for that package too.
  let laterLoading = false;
  function loadScript(src) {
    const script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = () => {
      if (src === 'later.js') {
        console.error('picpuzzle: the game\'s later files could not be downloaded (later.js)');
      } else {
        showMessage('The game could not be downloaded (' + src + ').');
      }
    };
    document.body.appendChild(script);
  }
  const scripts = ['content.js', 'picpuzzle.js'];
  if (query.has('autoplay')) {
    scripts.splice(1, 0, 'later.js');
    api.laterIn = true;
  }
  scripts.forEach(loadScript);
})();
