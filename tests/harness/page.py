"""The player harness in the browser, for the web tests and the web
benchmark: the built page served on 127.0.0.1, Debian's chromium driven
headless through chromium-driver, a probe in the page that counts frames,
hears the sound and notes every error, and looks at the canvas with the
desktop tests' own colour rules and limits."""
import functools
import http.server
import io
import math
import os
import re
import subprocess
import sys
import threading
import time
import traceback

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.common.exceptions import TimeoutException

import colours


def read_numbers(name):
    """The NAME=NUMBER lines of one of the harness's shell files."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name)) as f:
        return {key: int(value) for key, value in re.findall(r"^([A-Z_]+)=(\d+)$", f.read(), re.M)}


# The waits and their limits, and the games the scripted players play.
LIMITS = read_numbers("limits.sh")
GAMES = read_numbers("games.sh")
WIDTH, HEIGHT = colours.WINDOW

# Runs before the page's own scripts: counts the animation frames that run
# once the game has started, keeps every error and console warning, and
# listens to whatever the page sends to its audio output.
PROBE = r"""
(function () {
  window.__probe = { frames: 0, draws: 0, firstFrame: null, errors: [], analysers: [] };
  var probe = window.__probe;
  // A frame of the game's is an animation frame that draws.
  ["drawArrays", "drawElements"].forEach(function (name) {
    var draw = WebGLRenderingContext.prototype[name];
    WebGLRenderingContext.prototype[name] = function () {
      probe.draws += 1;
      return draw.apply(this, arguments);
    };
  });
  var raf = window.requestAnimationFrame.bind(window);
  probe.raf = raf;
  window.requestAnimationFrame = function (callback) {
    return raf(function (t) {
      var draws = probe.draws;
      callback(t);
      if (probe.draws > draws) {
        probe.frames += 1;
        if (probe.firstFrame === null) probe.firstFrame = performance.now();
      }
    });
  };
  // Whether the page kept the right button's menu and the middle one's
  // scrolling off the canvas, as they bubble up past it.
  probe.menus = [];
  probe.middles = [];
  window.addEventListener("contextmenu", function (e) { probe.menus.push(e.defaultPrevented); });
  window.addEventListener("mousedown", function (e) {
    if (e.button === 1) probe.middles.push(e.defaultPrevented);
  });
  window.addEventListener("error", function (e) { probe.errors.push("error: " + e.message); });
  window.addEventListener("unhandledrejection", function (e) {
    probe.errors.push("rejection: " + e.reason);
  });
  ["error", "warn"].forEach(function (level) {
    var original = console[level].bind(console);
    console[level] = function () {
      probe.errors.push(level + ": " + Array.prototype.join.call(arguments, " "));
      original.apply(null, arguments);
    };
  });
  var connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target) {
    var result = connect.apply(this, arguments);
    if (target instanceof AudioDestinationNode) {
      var analyser = target.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      probe.analysers.push(analyser);
    }
    return result;
  };
  // The sounds the browser decoded for the page (their seconds), and the
  // decoded sounds it started: looping or not, and how long.
  probe.decoded = [];
  var decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function () {
    return decode.apply(this, arguments).then(function (buffer) {
      probe.decoded.push(buffer.duration);
      return buffer;
    });
  };
  probe.started = [];
  var start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    probe.started.push({ loop: this.loop, seconds: this.buffer.duration });
    return start.apply(this, arguments);
  };
  // The loudest sample the page sends out right now, 0 to 1.
  probe.level = function () {
    var peak = 0;
    probe.analysers.forEach(function (a) {
      // A context that does not run sends nothing out, though its analyser
      // keeps the last samples it saw.
      if (a.context.state !== "running") return;
      var data = new Float32Array(a.fftSize);
      a.getFloatTimeDomainData(data);
      for (var i = 0; i < data.length; i++) peak = Math.max(peak, Math.abs(data[i]));
    });
    return peak;
  };
})();
"""


class Failure(Exception):
    pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves a folder without a line a request."""

    def log_message(self, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    """A page that stops reading a file it refuses hangs up on the server,
    which is no fault of the server's."""

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def serve(folder, handler=QuietHandler):
    """Serves folder on 127.0.0.1 at a free port, through handler (a
    QuietHandler); returns the server."""
    server = QuietServer(("127.0.0.1", 0), functools.partial(handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def link_site(site, folder):
    """Puts a link to every file of the site into folder, where a test may
    put files of its own in place of some."""
    for name in os.listdir(site):
        os.symlink(os.path.join(os.path.abspath(site), name), os.path.join(folder, name))


def address(server, page, query=""):
    return "http://127.0.0.1:%d/%s%s" % (server.server_address[1], page, query)


def open_desktop_sized(driver, server, query=""):
    """The page in a window that leaves the canvas its own 1024x768 CSS
    pixels, with the controls line below, as the desktop's window shows it."""
    size = {"width": 1024, "height": 1000, "deviceScaleFactor": 1, "mobile": False}
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", size)
    game = Page(driver, address(server, "index.html", query))
    bar = game.js("return document.getElementById('bar').getBoundingClientRect().height")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", dict(size, height=768 + math.ceil(bar)))
    return game


def chromium(extra=()):
    """Debian's chromium, headless, drawing WebGL in software, offline."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in (
        "--headless=new",
        "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader",
        "--window-size=1280,1000",
        "--force-device-scale-factor=1",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-default-apps",
        "--disable-sync",
        "--disable-domain-reliability",
        "--disable-client-side-phishing-detection",
        "--no-first-run",
        "--no-default-browser-check",
        "--mute-audio",
    ) + tuple(extra):
        options.add_argument(flag)
    # Chromium's sandbox cannot start as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
    return driver


def poll(limit, what, check):
    """Calls check until it gives something true, for at most limit seconds;
    returns that, or fails saying what was waited for and what was last seen."""
    end = time.monotonic() + limit
    last = None
    while True:
        ok, last = check()
        if ok:
            return last
        if time.monotonic() > end:
            raise Failure("%s, within %d s (last: %s)" % (what, limit, last))
        time.sleep(0.05)


class Page:
    """One game in one browser tab."""

    # The page the latest test opened, for what it says when the test fails.
    last = None

    def __init__(self, driver, url):
        self.driver = driver
        Page.last = self
        driver.get(url)
        self.canvas = driver.find_element(By.ID, "canvas")
        self.messages = []

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def errors(self):
        """Everything the page said was wrong so far: its errors and warnings,
        and what the browser logged above info."""
        for entry in self.driver.get_log("browser"):
            if entry["level"] in ("SEVERE", "WARNING"):
                self.messages.append(entry["message"])
        return self.messages + self.js("return window.__probe.errors")

    def check_clean(self, when):
        errors = self.errors()
        if errors:
            raise Failure("the console %s: %s" % (when, " | ".join(errors[:5])))

    def state(self):
        """What the game was doing: still drawing or stopped, the panel, and
        the last lines of its console."""
        try:
            before = self.frames()
            self.js("window.__looked = 0; (function t() { if (++window.__looked < 30) __probe.raf(t); })();")
            poll(LIMITS["SCREEN_WAIT"], "the browser to draw on",
                 lambda: (self.js("return window.__looked") >= 30, ""))
            drawn = self.frames() - before
            said = self.errors()[-3:]
            return "the game %s, %s; console: %s" % (
                "still draws (%d frames in 30 of the browser's)" % drawn if drawn else "draws no more",
                "the closing panel shows" if self.panel_shown() else "no closing panel",
                " | ".join(said) if said else "nothing wrong")
        except Exception as e:
            return "the page could not be read (%s)" % str(e).splitlines()[0]

    def frames(self):
        return self.js("return window.__probe.frames")

    def shot(self, name=None):
        png = self.canvas.screenshot_as_png
        if name:
            with open(os.path.join(SHOT_DIR, name + ".png"), "wb") as f:
                f.write(png)
        return colours.Shot(io.BytesIO(png))

    def shows(self, picture, limit=None):
        """(matches, mean difference) of the canvas against a picture, within
        the limit (the desktop's SCREEN_LIMIT unless given)."""
        shot = self.shot()
        reference = Image.open(picture).convert("RGB")
        if (shot.width, shot.height) != reference.size:
            return False, "a canvas of %dx%d" % (shot.width, shot.height)
        a, b = shot.pixels, reference.tobytes()
        mean = sum(abs(x - y) for x, y in zip(a, b)) / len(a)
        limit = limit or LIMITS["SCALED_SCREEN_LIMIT" if getattr(shot, "resampled", False) else "SCREEN_LIMIT"]
        return mean <= limit, "mean difference %.2f" % mean

    def wait_picture(self, picture, limit=None):
        return poll(LIMITS["SCREEN_WAIT"], "the canvas to show %s" % os.path.basename(picture),
                    lambda: self.shows(picture, limit))

    # The pointer, in canvas pixels; selenium counts from the element's centre.
    def move(self, x, y):
        ActionChains(self.driver, duration=0).move_to_element_with_offset(
            self.canvas, x - WIDTH // 2, y - HEIGHT // 2).perform()

    def button(self, button, down):
        builder = ActionBuilder(self.driver, duration=0)
        if down:
            builder.pointer_action.pointer_down(button)
        else:
            builder.pointer_action.pointer_up(button)
        builder.perform()

    def click(self, x, y, button=MouseButton.LEFT):
        self.move(x, y)
        self.button(button, True)
        self.button(button, False)

    def key(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def hold(self, digit, repeats):
        """Presses a digit key and holds it for repeats key repeats."""
        event = {"key": digit, "code": "Digit" + digit, "text": digit,
                 "windowsVirtualKeyCode": ord(digit)}
        for i in range(repeats + 1):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                        dict(event, type="keyDown", autoRepeat=i > 0))
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def in_play(self):
        return colours.in_play(self.shot())

    def start_play(self, data):
        self.wait_picture(os.path.join(data, "images", "titlescreen.png"))
        self.click(512, 384)
        self.wait_picture(os.path.join(data, "images", "instructions.png"))
        self.click(512, 384)
        began = time.monotonic()
        poll(LIMITS["SCREEN_WAIT"], "the status text of play", self.in_play)
        return began

    def blower_near(self, x, y):
        """(whether the blower stands at (x, y), its (X, Y, FACING) or None)."""
        return colours.blower_near(self.shot(), x, y)

    def ending(self):
        return colours.ending(self.shot())

    def panel_shown(self):
        return self.js("return !document.getElementById('panel').hidden")

    def answers(self):
        """Whether the tab still runs its scripts and draws: two of the
        browser's animation frames come within SCREEN_WAIT."""
        self.driver.set_script_timeout(LIMITS["SCREEN_WAIT"])
        try:
            return self.driver.execute_async_script(
                "var done = arguments[0]; __probe.raf(function () { __probe.raf(function () { done(true); }); });")
        except TimeoutException:
            return False


SHOT_DIR = os.environ.get("SHOT_DIR", ".")


def field_pixels(*arguments):
    """What field_pixels, built natively from the game's own code, prints:
    the canvas maps the field as the desktop's window does."""
    command = [os.environ["FIELD_PIXELS"]] + [str(a) for a in arguments]
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.split()


def field_limits():
    """Where the blower stands at each of its limits, and how far the game
    lifts the pointer when a turn begins, in canvas pixels: BLOWER_LEFT_X,
    BLOWER_RIGHT_X, BLOWER_TOP_Y, BLOWER_BOTTOM_Y and GRAB_LIFT."""
    return {name: int(value) for name, value in (word.split("=") for word in field_pixels("limits"))}


def turn_target(x, y, degrees, radius):
    """Where the pointer goes to turn the blower, resting at pointer (x, y),
    counter-clockwise by degrees: round it, from the lifted pointer's
    direction, as the desktop's scripted player does."""
    to_x, to_y = field_pixels("turn", x, y, degrees, radius)
    return int(to_x), int(to_y)


def said_by_page():
    """What the last page opened was doing, for a failure's report."""
    game = Page.last
    return game.state() if game is not None else "no page opened"


def run_cases(cases, browser=None):
    """Runs each case, (NAME, RUN) or (NAME, RUN, False) for one that opens
    no browser: RUN gets a fresh browser of its own (browser(), chromium()
    unless given), or nothing, and returns what it saw. Prints a PASS or FAIL
    line a case, a failure with what the page was doing, then the count;
    returns the exit status."""
    passed = failed = 0
    for name, run, *wants in cases:
        driver = None
        try:
            Page.last = None
            if wants == [False]:
                said = run()
            else:
                driver = (browser or chromium)()
                said = run(driver)
            print("PASS %s: %s" % (name, said), flush=True)
            passed += 1
        except Failure as failure:
            print("FAIL %s: %s\n  %s" % (name, failure, said_by_page()), flush=True)
            failed += 1
        except Exception:
            print("FAIL %s:\n%s  %s" % (name, traceback.format_exc(), said_by_page()), flush=True)
            failed += 1
        finally:
            if driver is not None:
                driver.quit()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0
