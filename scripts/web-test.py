#!/usr/bin/python3
"""Plays the web player in headless Chromium over the DevTools protocol (web-test.sh).

Usage: web-test.py SITE_DIR OUT_DIR [--desktop PLAYER] [--seeds 1,2,3] [--shots LANGS]

On a phone-sized touch screen it loads the page, taps through the menu into a timed run,
checks the screen dump and a screenshot, plays a seeded autoplay run (its JSON line must be
the desktop player's, when one is given), wins a level, reloads and checks the level list
keeps it. It measures, side by side in one browser: the first shown menu against a plain SDL
page drawing one frame, the bytes sent before the menu and in all, and the frame intervals of
a seeded run. Figures go to OUT_DIR/web-figures.json, screenshots to OUT_DIR/*.png.
"""
import argparse
import base64
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import websocket

PHONE = {'width': 390, 'height': 844, 'deviceScaleFactor': 2, 'mobile': True}


def fail(message):
    print(f'web-test: FAILED: {message}', file=sys.stderr)
    sys.exit(1)


class Browser:
    """One headless Chromium, one page, spoken to over the DevTools protocol."""

    def __init__(self, profile, sound_before_a_tap=True):
        """sound_before_a_tap: audio may start without a gesture (a run the test plays alone
        would otherwise wait on a suspended audio context); off, the browser's own rule holds."""
        self.profile = profile
        policy = ['--autoplay-policy=no-user-gesture-required'] if sound_before_a_tap else []
        self.process = subprocess.Popen(
            ['chromium', '--headless=new', '--no-sandbox', '--remote-debugging-port=0',
             f'--user-data-dir={profile}', '--no-first-run', '--no-default-browser-check',
             '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
             *policy, 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, 'DevToolsActivePort')
        for _ in range(300):
            if os.path.exists(port_file) and open(port_file).read().count('\n') >= 1:
                break
            time.sleep(0.1)
        else:
            fail('Chromium did not start')
        port, path = open(port_file).read().split('\n')[:2]
        browser_ws = websocket.create_connection(f'ws://127.0.0.1:{port}{path}', timeout=60)
        self._ws = browser_ws
        self._id = 0
        self._lock = threading.Lock()
        self._answers = {}  # URL suffix -> (status, body) served instead of the server's
        self.console = []
        self.bytes = []  # (time, encoded bytes) of every finished request
        target = self.call('Target.createTarget', {'url': 'about:blank'})['targetId']
        self.session = self.call('Target.attachToTarget', {'targetId': target,
                                                           'flatten': True})['sessionId']
        for domain in ('Page', 'Runtime', 'Network', 'Log'):
            self.call(f'{domain}.enable', session=True)
        self.call('Network.setCacheDisabled', {'cacheDisabled': True}, session=True)
        self.call('Emulation.setDeviceMetricsOverride', PHONE, session=True)
        self.call('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5},
                  session=True)

    def _dispatch(self, message):
        method = message.get('method')
        params = message.get('params', {})
        if method == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in params['args'])
            self.console.append((params['type'], text))
        elif method == 'Runtime.exceptionThrown':
            self.console.append(('exception', params['exceptionDetails'].get('exception', {}).get('description', '') + json.dumps(params['exceptionDetails'])[:300]))
        elif method == 'Log.entryAdded':
            self.console.append(('log-' + params['entry']['level'], params['entry']['text']))
        elif (method == 'Network.responseReceived' and params['response']['status'] >= 400 and
              not params['response']['url'].endswith('/favicon.ico')):
            self.console.append(('log-error', f'{params["response"]["status"]} '
                                              f'{params["response"]["url"]}'))
        elif method == 'Network.loadingFinished':
            self.bytes.append((time.monotonic(), params['encodedDataLength']))
        elif method == 'Fetch.requestPaused':
            answer = next((a for suffix, a in self._answers.items()
                           if params['request']['url'].endswith(suffix)), None)
            if answer is None:
                self._send('Fetch.continueRequest', {'requestId': params['requestId']})
            else:
                status, body = answer
                self._send('Fetch.fulfillRequest', {
                    'requestId': params['requestId'], 'responseCode': status,
                    'body': base64.b64encode(body).decode()})

    def answer(self, answers):
        """Serves {URL suffix: (status, body)} in place of the server (a missing or damaged
        file) for the page's requests from now on."""
        self._answers = answers
        patterns = [{'urlPattern': '*' + suffix} for suffix in answers]
        self.call('Fetch.enable', {'patterns': patterns}, session=True)

    def _send(self, method, params):
        """A call whose answer nobody waits for."""
        with self._lock:
            self._id += 1
            call_id = self._id
        self._ws.send(json.dumps({'id': call_id, 'method': method, 'params': params,
                                  'sessionId': self.session}))

    def call(self, method, params=None, session=False, timeout=120):
        with self._lock:
            self._id += 1
            call_id = self._id
        message = {'id': call_id, 'method': method, 'params': params or {}}
        if session:
            message['sessionId'] = self.session
        self._ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            reply = json.loads(self._ws.recv())
            if 'id' in reply:
                if reply['id'] == call_id:
                    if 'error' in reply:
                        fail(f'{method}: {reply["error"]}')
                    return reply.get('result', {})
            else:
                self._dispatch(reply)
        fail(f'{method}: no answer')

    def pump(self, seconds):
        """Takes in the page's events for a while."""
        self._ws.settimeout(0.05)
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                self._dispatch(json.loads(self._ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self._ws.settimeout(60)

    def eval(self, expression):
        result = self.call('Runtime.evaluate', {'expression': expression, 'returnByValue': True,
                                                'awaitPromise': True}, session=True)
        if 'exceptionDetails' in result:
            fail(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def wait_for(self, expression, timeout, what):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.eval(expression):
                return
            self.pump(0.1)
        fail(f'timed out waiting for {what}')

    def open(self, url):
        self.console.clear()
        self.bytes.clear()
        self.call('Page.navigate', {'url': url}, session=True)

    def tap(self, x, y):
        for kind in ('touchStart', 'touchEnd'):
            points = [{'x': x, 'y': y}] if kind == 'touchStart' else []
            self.call('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points},
                      session=True)
            self.pump(0.05)

    def screenshot(self, file):
        data = self.call('Page.captureScreenshot', {'format': 'png'}, session=True)['data']
        with open(file, 'wb') as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.call('Browser.close')
        except BaseException:
            pass
        self.process.wait(timeout=10)


def button(dump, name):
    for b in dump['buttons']:
        if b['path'].endswith('/' + name) or b['path'] == name:
            return b
    return None


def tap_button(browser, name, timeout=20):
    """Taps a button where a finger would: the middle of its rectangle on the page (once the
    page lets taps through: it holds them until its later package is in)."""
    browser.wait_for('picpuzzle.laterIn', 120, 'the later package')
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = button(browser.eval('picpuzzle.dumpScreen()'), name)
        if found and found.get('interactable', True):
            x, y, w, h = found['rect']
            at = browser.eval(f'picpuzzle.designToPage({x + w / 2}, {y + h / 2})')
            browser.tap(at['x'], at['y'])
            return
        browser.pump(0.2)
    fail(f'no button "{name}" on screen')


def start_server(site):
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__),
                                                            'web-serve.py'), site, '0'],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if not line.startswith('Serving'):
        fail('the web server did not start')
    return server, line.split(' at ')[1].strip()


def autoplay_line(browser, url, seed, timeout):
    # Each run starts without progress, as the desktop's does in a fresh data folder.
    browser.call('Storage.clearDataForOrigin', {'origin': url.rstrip('/'),
                                                'storageTypes': 'indexeddb'}, session=True)
    browser.open(f'{url}?seed={seed}&autoplay=1&lang=en')
    browser.wait_for('window.picpuzzle && picpuzzle.stopped && !picpuzzle.saving', timeout,
                     f'autoplay seed {seed}')
    lines = [t for kind, t in browser.console if kind == 'log' and t.startswith('{"level')]
    if len(lines) != 1:
        fail(f'seed {seed}: expected one autoplay line in the console, saw {lines}')
    return lines[0]


def interval_figures(frames):
    """The median and worst interval between frames after the first second, and their ratio."""
    start = frames[0] + 1000
    intervals = [b - a for a, b in zip(frames, frames[1:]) if a >= start]
    median = statistics.median(intervals)
    worst = max(intervals)
    ranked = sorted(intervals)
    return {'median_ms': round(median, 2), 'worst_ms': round(worst, 2),
            'p99_ms': round(ranked[int(len(ranked) * 0.99) - 1], 2),
            'worst_vs_median': round(worst / median, 2), 'frames': len(frames)}


def console_errors(browser):
    # Chromium asks for a favicon.ico of its own accord; a refused download is a test's own.
    return [t for kind, t in browser.console if kind in ('error', 'exception', 'log-error')
            and 'favicon' not in t and not t.startswith('Failed to load resource')]


def open_menu(browser, url, what):
    browser.open(url)
    browser.wait_for('window.picpuzzle && picpuzzle.running && '
                     'picpuzzle.dumpScreen().buttons.length > 0', 120, what)


SAVE = "FS.analyzePath('/data/GameData.data').exists ? " \
       "Array.from(FS.readFile('/data/GameData.data')).join(',') : null"


def bad_bundles(url, figures):
    """A level bundle the server does not have (404) and the next one damaged: for each, the
    game says once why and once that its levels are skipped, and a level of the next bundle
    there is played; the save is untouched."""
    profile = tempfile.mkdtemp(prefix='picpuzzle-chromium-')
    browser = Browser(profile)
    try:
        browser.answer({'AssetBundles/levels_1_5': (404, b'Not Found'),
                        'AssetBundles/levels_6_10': (200, b'PK\x03\x04' + b'\x00damaged' * 64)})
        open_menu(browser, url + '?lang=en&seed=1', 'the menu (bad bundles)')
        browser.pump(2.0)
        save_before = browser.eval(SAVE)
        tap_button(browser, 'Button menu_single')
        browser.pump(1.5)
        tap_button(browser, 'Level 1')
        browser.pump(6.0)
        dump = browser.eval('picpuzzle.dumpScreen()')
        # The game's own lines (the browser adds its own about the 404).
        said = {name: [t for kind, t in browser.console if kind == 'warning' and name in t]
                for name in ('levels_1_5', 'levels_6_10')}
        figures['bad_bundles'] = {'messages': said,
                                  'texts': [t['text'] for t in dump['texts']][:12]}
        for name, why in (('levels_1_5', 'answered 404'), ('levels_6_10', 'damaged')):
            lines = said[name]
            if (len(lines) != 2 or sum(why in t for t in lines) != 1 or
                    sum('levels are skipped' in t for t in lines) != 1):
                fail(f'bundle {name}: expected its reason and its skip once each, saw {lines}')
        # A fresh picture's counter.
        if '0/10' not in [t['text'] for t in dump['texts']]:
            fail(f'no level in play after the bad bundles: {dump["texts"]}')
        if browser.eval(SAVE) != save_before:
            fail('a bundle that could not be had changed the save')
        # The browser reports the 404 the test served.
        errors = [t for t in console_errors(browser) if not t.endswith('/levels_1_5')]
        if errors:
            fail(f'the console has errors: {errors}')
        return dump
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


AUDIO_STATE = ("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state "
               ": 'none'")


def sound_after_a_tap(url, figures):
    """Under the browser's own rule sound waits for a gesture: the first tap starts it, and
    nothing is said in the console about it."""
    profile = tempfile.mkdtemp(prefix='picpuzzle-chromium-')
    browser = Browser(profile, sound_before_a_tap=False)
    try:
        open_menu(browser, url + '?lang=en', 'the menu (sound)')
        browser.pump(1.0)
        before = browser.eval(AUDIO_STATE)
        # A tap on the background, away from the buttons.
        at = browser.eval('picpuzzle.designToPage(20, 20)')
        browser.tap(at['x'], at['y'])
        browser.pump(1.0)
        after = browser.eval(AUDIO_STATE)
        figures['audio_before_and_after_a_tap'] = [before, after]
        if after != 'running':
            fail(f'the audio context is "{after}" after a tap (before it: "{before}")')
        errors = console_errors(browser)
        if errors:
            fail(f'the console has errors around the first tap: {errors}')
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site')
    parser.add_argument('out')
    parser.add_argument('--desktop', help='the desktop player, for the autoplay comparison')
    parser.add_argument('--seeds', default='1')
    parser.add_argument('--shots', default='en', help='languages to take screenshots in')
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    figures = {}
    server, url = start_server(args.site)
    profile = tempfile.mkdtemp(prefix='picpuzzle-chromium-')
    browser = Browser(profile)
    try:
        # The baseline: a plain SDL page drawing one frame, then the game's menu, side by side.
        started = time.monotonic()
        browser.open(url + 'baseline/index.html')
        browser.wait_for('window.baselineDrawn === true', 60, 'the plain SDL page')
        baseline = time.monotonic() - started
        # Its pace over a few seconds: the intervals a page that only draws gets here.
        browser.pump(4.0)
        figures['plain_sdl_frame_intervals'] = interval_figures(
            browser.eval('window.baselineFrames'))

        started = time.monotonic()
        browser.open(url + '?lang=en')
        browser.wait_for('window.picpuzzle && picpuzzle.firstFrameAt !== null && '
                         'picpuzzle.dumpScreen().buttons.length > 0', 120, 'the menu')
        menu = time.monotonic() - started
        menu_bytes = sum(b for _, b in browser.bytes)
        figures['first_menu_seconds'] = round(menu, 3)
        figures['plain_sdl_frame_seconds'] = round(baseline, 3)
        figures['menu_vs_plain_sdl'] = round(menu / baseline, 2)
        figures['bytes_before_menu'] = menu_bytes
        dump = browser.eval('picpuzzle.dumpScreen()')
        for name in ('Button menu_timed_run', 'SettingsButton'):
            if not button(dump, name):
                fail(f'the menu has no "{name}": {dump["buttons"]}')
        browser.wait_for('picpuzzle.laterIn', 120, 'the later package')
        figures['later_package_in_seconds_after_menu'] = round(time.monotonic() - started - menu, 3)
        browser.pump(1.0)
        browser.screenshot(os.path.join(args.out, 'web-menu-en.png'))

        # Into a timed run, the way a finger gets there.
        tap_button(browser, 'Button menu_timed_run')
        browser.pump(3.0)
        dump = browser.eval('picpuzzle.dumpScreen()')
        if button(dump, 'Button menu_timed_run'):
            fail('tapping "Button menu_timed_run" left the menu on screen')
        browser.screenshot(os.path.join(args.out, 'web-play-en.png'))
        browser.pump(3.0)
        figures['bytes_in_all'] = sum(b for _, b in browser.bytes)
        errors = console_errors(browser)
        if errors:
            fail(f'the console has errors: {errors}')

        # Screenshots of the menu, a picture in play and the settings in each language.
        for lang in args.shots.split(','):
            browser.open(f'{url}?lang={lang}&seed=1')
            browser.wait_for('window.picpuzzle && picpuzzle.running && '
                             'picpuzzle.dumpScreen().buttons.length > 0', 120, f'menu ({lang})')
            browser.pump(1.0)
            browser.screenshot(os.path.join(args.out, f'web-menu-{lang}.png'))
            tap_button(browser, 'SettingsButton')
            browser.pump(1.5)
            browser.screenshot(os.path.join(args.out, f'web-settings-{lang}.png'))
            browser.open(f'{url}?lang={lang}&seed=1')
            browser.wait_for('window.picpuzzle && picpuzzle.running && '
                             'picpuzzle.dumpScreen().buttons.length > 0', 120, f'menu ({lang})')
            tap_button(browser, 'Button menu_single')
            browser.pump(1.0)
            tap_button(browser, 'Level 1')
            browser.pump(4.0)
            browser.screenshot(os.path.join(args.out, f'web-play-{lang}.png'))

        # Seeded autoplay: the console's JSON line is the desktop player's; the frames' pace.
        for seed in args.seeds.split(','):
            line = autoplay_line(browser, url, seed, 300)
            print(f'web-test: seed {seed}: {line}')
            if args.desktop:
                data = tempfile.mkdtemp(prefix='picpuzzle-data-')
                desktop = subprocess.run([args.desktop, '--headless', '--autoplay', '1',
                                          '--seed', seed, '--data-dir', data],
                                         capture_output=True, text=True).stdout.strip()
                shutil.rmtree(data, ignore_errors=True)
                if desktop.splitlines()[-1] != line:
                    fail(f'seed {seed}: the browser printed\n  {line}\nthe desktop\n  {desktop}')
            figures.setdefault('frame_intervals', {})[seed] = interval_figures(
                browser.eval('picpuzzle.frames'))

        # The won level is kept: a reload's level list shows level 2 open.
        if not json.loads(line)['won']:
            fail(f'seed {seed} did not win its level: {line}')
        browser.open(url + '?lang=en')
        browser.wait_for('window.picpuzzle && picpuzzle.running && '
                         'picpuzzle.dumpScreen().buttons.length > 0', 120, 'the menu after reload')
        tap_button(browser, 'Button menu_levels')
        browser.pump(1.5)
        browser.screenshot(os.path.join(args.out, 'web-levels-after-reload.png'))
        if not button(browser.eval('picpuzzle.dumpScreen()'), 'Level 2'):
            fail('after the reload the level list does not show level 2 open')
        figures['level_kept_after_reload'] = True
        browser.close()
        browser = None

        bad_bundles(url, figures)
        sound_after_a_tap(url, figures)
    finally:
        if browser:
            browser.close()
        server.terminate()
        shutil.rmtree(profile, ignore_errors=True)
    with open(os.path.join(args.out, 'web-figures.json'), 'w') as f:
        json.dump(figures, f, indent=2)
    print(json.dumps(figures, indent=2))
    print('web-test: passed')


if __name__ == '__main__':
    main()
