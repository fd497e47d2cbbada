"""The page at home in any browser window, played in headless chromium: it
fits every viewport and zoom and full screen with the pointer mapped exactly,
keeps the browser's keys, takes no wheel notch for a click, loads from the
zip opened on disk and says so when its files do not arrive, plays by touch
on a phone to a won game, pauses in a hidden tab, mutes with M and its
button, and turns away a bad seed. Each test is a tab of its own; a failing
one says what the page did.

    home_test.py SITE_FOLDER DATA_FOLDER ZIP
"""
import base64
import functools
import http.server
import io
import math
import os
import shutil
import sys
import tempfile
import threading
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import colours  # noqa: E402
import page  # noqa: E402
from page import GAMES, Failure, poll  # noqa: E402
from play_test import AUDIBLE, SCREEN_WAIT, SOUND_WAIT, WIN_WAIT, TITLE, TOP_RIGHT, blower_at, drawn_during  # noqa: E402
from PIL import Image  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

SITE, DATA, ZIP = sys.argv[1], sys.argv[2], sys.argv[3]
INSTRUCTIONS = os.path.join(DATA, "images", "instructions.png")
# The corner trick's facing, and the seed of the desktop's won game.
CORNER_FACING = GAMES["TRICK_FACING"]
WON_SEED = "20261218"
# Where the word "Paused" stands, as the desktop's pause test looks for it.
WORD_BOX = (312, 300, 712, 470)

# Runs before the page's own scripts, beside page.py's probe: notes every
# WebGL context the page makes, and whether each key and wheel event
# reached the page's end still free for the browser to act on.
HOME_PROBE = r"""
(function () {
  window.__contexts = [];
  var getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind) {
    var context = getContext.apply(this, arguments);
    if (context && /webgl/.test(kind)) window.__contexts.push([this, context]);
    return context;
  };
  window.__keys = [];
  window.__wheels = [];
  window.addEventListener("load", function () {
    window.addEventListener("keydown", function (e) { __keys.push([e.key, e.defaultPrevented]); });
    window.addEventListener("wheel", function (e) { __wheels.push(e.defaultPrevented); }, {passive: true});
  });
})();
"""


def browser(extra=()):
    driver = page.chromium(extra)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": HOME_PROBE})
    return driver


def viewport(driver, width, height, scale=1, mobile=False, touch=False):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
        "enabled": touch, "maxTouchPoints": 5 if touch else 1})


class Game(page.Page):
    """A game on a page of any size: the pointer and the shots in the game's
    own 1024x768 pixels, through the canvas's box on the page."""

    def box(self):
        return self.js("var r = arguments[0].getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height, devicePixelRatio];", self.canvas)

    def page_point(self, x, y):
        """The page's point, in CSS pixels, at the middle of game pixel (x, y)."""
        left, top, width, height, _ = self.box()
        return left + (x + 0.5) * width / page.WIDTH, top + (y + 0.5) * height / page.HEIGHT

    def shot(self, name=None):
        """The game's picture in its own 1024x768 pixels, whatever the page's
        size and zoom: the canvas read right after a frame of the game's,
        or, while the game draws none (paused), the page's picture of it."""
        drawn = self.driver.execute_async_script("""
          var done = arguments[0], tries = 0;
          (function look() {
            var before = __probe.draws;
            __probe.raf(function () {
              if (__probe.draws > before) done(document.getElementById('canvas').toDataURL('image/png'));
              else if (++tries < 30) look();
              else done(null);
            });
          })();""")
        resampled = False
        if drawn:
            png = base64.b64decode(drawn.split(",", 1)[1])
        else:
            left, top, width, height, ratio = self.box()
            png = base64.b64decode(self.driver.execute_cdp_cmd("Page.captureScreenshot", {
                "format": "png",
                "clip": {"x": left, "y": top, "width": width, "height": height,
                         "scale": page.WIDTH / (width * ratio)}})["data"])
            # Some versions of Chromium give a box of fractional size a
            # pixel short; brought to the game's size, the picture is
            # resampled once more.
            picture = Image.open(io.BytesIO(png))
            if picture.size != (page.WIDTH, page.HEIGHT):
                resized = io.BytesIO()
                picture.convert("RGB").resize((page.WIDTH, page.HEIGHT), Image.BILINEAR).save(resized, "PNG")
                png = resized.getvalue()
                resampled = True
        if name:
            with open(os.path.join(page.SHOT_DIR, name + ".png"), "wb") as f:
                f.write(png)
        shot = page.colours.Shot(io.BytesIO(png))
        shot.resampled = resampled
        return shot

    def mouse(self, kind, x, y, button="none", buttons=0, **more):
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", dict(
            type=kind, x=x, y=y, button=button, buttons=buttons, clickCount=1, **more))

    def move(self, x, y):
        self.at = self.page_point(x, y)
        self.mouse("mouseMoved", *self.at)

    def button(self, button, down):
        name = {0: "left", 1: "middle", 2: "right"}[button]
        self.mouse("mousePressed" if down else "mouseReleased", *self.at, button=name,
                   buttons=(1 << [0, 2, 1][button]) if down else 0)

    def click(self, x, y, button=0):
        self.move(x, y)
        self.button(button, True)
        self.button(button, False)

    def key_event(self, key, code, keycode, modifiers=0):
        event = {"key": key, "code": code, "windowsVirtualKeyCode": keycode, "modifiers": modifiers}
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="rawKeyDown"))
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def press(self, letter):
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "keyDown", "key": letter, "text": letter, "code": "Key" + letter.upper(),
            "windowsVirtualKeyCode": ord(letter.upper())})
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": letter, "code": "Key" + letter.upper(),
            "windowsVirtualKeyCode": ord(letter.upper())})

    def touch(self, kind, points):
        """kind touchStart, touchMove or touchEnd; points: the fingers on the
        glass afterwards, {id: (x, y)} in the game's pixels."""
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [dict(zip(("x", "y"), self.page_point(*p)), id=i)
                            for i, p in sorted(points.items())]})

    def tap(self, x, y):
        self.touch("touchStart", {0: (x, y)})
        self.touch("touchEnd", {})

    def level(self):
        return self.js("return window.__probe.level()")

    def shown(self, element):
        return self.js("return !document.getElementById(arguments[0]).hidden", element)


def open_game(driver, url):
    return Game(driver, url)


def local(server, query=""):
    return page.address(server, "index.html", query)


def into_play(game):
    game.wait_picture(TITLE)
    game.click(512, 384)
    game.wait_picture(INSTRUCTIONS)
    game.click(512, 384)
    poll(SCREEN_WAIT, "the status text of play", game.in_play)


def audible(game):
    level = game.level()
    return level > AUDIBLE, "peak %.4f" % level


def silent(game):
    level = game.level()
    return level < AUDIBLE, "peak %.4f" % level


def fits(game, what):
    """The whole canvas and the controls line in the window, without
    scrolling, the canvas 4:3 and as large as the free space lets it be."""
    m = game.js("""
      var c = document.getElementById('canvas').getBoundingClientRect();
      var line = document.getElementById(document.body.classList.contains('touch') ? 'touchcontrols' : 'controls').getBoundingClientRect();
      var s = document.getElementById('stage').getBoundingClientRect();
      var e = document.scrollingElement;
      return {left: c.left, top: c.top, right: c.right, bottom: c.bottom, width: c.width, height: c.height,
              lineTop: line.top, lineBottom: line.bottom, lineLeft: line.left, lineRight: line.right,
              stageWidth: s.width, stageHeight: s.height, innerWidth: innerWidth, innerHeight: innerHeight,
              scrollWidth: e.scrollWidth, scrollHeight: e.scrollHeight};""")
    said = "%s: canvas %.1f,%.1f %.1fx%.1f in %dx%d, controls %.1f to %.1f, scrolls to %dx%d" % (
        what, m["left"], m["top"], m["width"], m["height"], m["innerWidth"], m["innerHeight"],
        m["lineTop"], m["lineBottom"], m["scrollWidth"], m["scrollHeight"])
    inside = (m["left"] >= -0.5 and m["top"] >= -0.5 and m["right"] <= m["innerWidth"] + 0.5
              and m["bottom"] <= m["innerHeight"] + 0.5)
    line = (m["lineTop"] >= m["bottom"] - 0.5 and m["lineBottom"] <= m["innerHeight"] + 0.5
            and m["lineLeft"] >= -0.5 and m["lineRight"] <= m["innerWidth"] + 0.5)
    no_scroll = m["scrollWidth"] <= m["innerWidth"] and m["scrollHeight"] <= m["innerHeight"]
    four_three = abs(m["width"] * 3 - m["height"] * 4) < 2
    largest = abs(m["width"] - m["stageWidth"]) < 1 or abs(m["height"] - m["stageHeight"]) < 1
    if not (inside and line and no_scroll and four_three and largest):
        raise Failure("the page does not fit: " + said)
    return said


def pointer_maps(game, what):
    """In play, the blower follows the pointer to the game pixel it is on,
    and parks at its top-right limit, as on the desktop."""
    for x, y in ((300, 500), TOP_RIGHT):
        game.move(x, y)
        poll(SCREEN_WAIT, "%s: the blower at game pixel (%d, %d)" % (what, x, y), lambda: blower_at(game, x, y))


def test_fits_every_window(driver, server):
    """1366x657, 1280x720, 800x600, a 1024x768 portal frame, 150% zoom of
    1280x720 and a phone: the whole canvas and controls line show, without
    scrolling; PageDown and Space scroll nothing; the pointer maps exactly."""
    said = []
    windows = (("1366x768", 1366, 768, 1), ("1366x657", 1366, 657, 1), ("1280x720", 1280, 720, 1),
               ("800x600", 800, 600, 1),
               ("a 1024x768 frame", 1024, 768, 1),
               ("1280x720 at 150%", 853, 480, 1.5), ("a phone", 412, 915, 2.6))
    for what, width, height, scale in windows:
        viewport(driver, width, height, scale, mobile=width < 500)
        game = open_game(driver, local(server))
        try:
            game.wait_picture(TITLE, None if scale == int(scale) else page.LIMITS["SCALED_SCREEN_LIMIT"])
        except Failure as failure:
            raise Failure("%s: %s" % (what, failure))
        said.append(fits(game, what))
        for key, code in (("PageDown", 34), (" ", 32)):
            game.key_event(key, "PageDown" if code == 34 else "Space", code)
        if game.js("return document.scrollingElement.scrollTop + document.scrollingElement.scrollLeft"):
            raise Failure("%s: the page scrolled" % what)
        if what in ("1366x768", "800x600", "1280x720 at 150%"):
            game.click(512, 384)
            game.wait_picture(INSTRUCTIONS)
            game.click(512, 384)
            poll(SCREEN_WAIT, "the status text of play", game.in_play)
            pointer_maps(game, what)
        if what == "1366x768":
            # The whole page in play on a laptop, for the README.
            game.move(512, 300)
            poll(SCREEN_WAIT, "the blower at the pointer", lambda: blower_at(game, 512, 300))
            driver.save_screenshot(os.path.join(page.SHOT_DIR, "page-1366.png"))
        game.check_clean("in " + what)
    return "; ".join(said)


def test_full_screen(driver, server):
    """The page's button puts the game's element full screen, the picture
    letterboxed in it at 4:3, the pointer still exact; it comes back."""
    viewport(driver, 1024, 700)
    game = open_game(driver, local(server))
    into_play(game)
    driver.find_element(By.ID, "full").click()
    poll(SCREEN_WAIT, "the stage full screen",
         lambda: (game.js("return document.fullscreenElement && document.fullscreenElement.id") == "stage",
                  game.js("return String(document.fullscreenElement)")))
    m = poll(SCREEN_WAIT, "the canvas letterboxed in the screen", lambda: letterboxed(game))
    pointer_maps(game, "full screen")
    game.js("document.exitFullscreen()")
    poll(SCREEN_WAIT, "full screen to end", lambda: (game.js("return !document.fullscreenElement"), "still full"))
    game.check_clean("full screen")
    return "full screen, the canvas %.0fx%.0f in %dx%d" % tuple(m)


def letterboxed(game):
    m = game.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                "return [r.width, r.height, innerWidth, innerHeight];")
    fills = abs(m[0] - m[2]) < 1 or abs(m[1] - m[3]) < 1
    return abs(m[0] * 3 - m[1] * 4) <= 2 and fills, m


def test_browser_keys(driver, server):
    """F5, F11, Ctrl+R, Ctrl, Alt and Meta reach the browser unprevented; the
    game's own keys stay the game's."""
    game = open_game(driver, local(server))
    into_play(game)
    keys = (("F5", "F5", 116, 0), ("F11", "F11", 122, 0), ("Control", "ControlLeft", 17, 2),
            ("r", "KeyR", 82, 2), ("Alt", "AltLeft", 18, 1), ("Meta", "MetaLeft", 91, 4),
            ("ArrowUp", "ArrowUp", 38, 0), ("2", "Digit2", 50, 0), ("1", "Digit1", 49, 0))
    for key, code, keycode, modifiers in keys:
        game.key_event(key, code, keycode, modifiers)
    seen = game.js("return window.__keys")
    if seen is None:
        raise Failure("the page reloaded")
    wanted = [[k, k in ("1", "2")] for k, _, _, _ in keys]
    if seen != wanted:
        raise Failure("keys kept from the browser or taken from the game: %s, not %s" % (seen, wanted))
    game.check_clean("after the browser's keys")
    return "unprevented: " + ", ".join(k for k, p in seen if not p)


def test_wheel(driver, server):
    """Wheel notches over the title leave it on screen, scroll nothing and
    log nothing; a click still leads on."""
    viewport(driver, 1366, 657)
    game = open_game(driver, local(server))
    game.wait_picture(TITLE)
    x, y = game.page_point(512, 384)
    for delta in (100, 100, -100, -100, 100, -100):
        game.mouse("mouseWheel", x, y, deltaX=0, deltaY=delta)
    # One more frame of the browser's, which shows what the notches did.
    drawn_during(game)
    still, said = game.shows(TITLE)
    if not still:
        raise Failure("the wheel left the title (%s)" % said)
    prevented = game.js("return window.__wheels")
    if len(prevented) != 6 or not all(prevented):
        raise Failure("the wheel over the canvas was left to scroll: %s" % prevented)
    if game.js("return document.scrollingElement.scrollTop"):
        raise Failure("the wheel scrolled the page")
    game.check_clean("after the wheel")
    game.click(512, 384)
    game.wait_picture(INSTRUCTIONS)
    return "title kept after 6 notches (%s)" % said


def test_from_disk(driver, server):
    """The zip unpacks into zavrelle-web-VERSION/ with a README, and its page
    plays opened straight from the disk."""
    work = tempfile.mkdtemp(prefix="zavrelle-zip-")
    try:
        with zipfile.ZipFile(ZIP) as z:
            names = z.namelist()
            folder = os.path.splitext(os.path.basename(ZIP))[0]
            strays = [n for n in names if not n.startswith(folder + "/")]
            if strays:
                raise Failure("the zip holds files outside %s/: %s" % (folder, strays[:5]))
            for needed in ("README.txt", "index.html", "licences/zavrelle.txt"):
                if folder + "/" + needed not in names:
                    raise Failure("the zip has no %s/%s" % (folder, needed))
            z.extractall(work)
        readme = open(os.path.join(work, folder, "README.txt")).read()
        for words in ("index.html", "web host", "Licences"):
            if words not in readme:
                raise Failure("README.txt does not tell of %s" % words)
        game = open_game(driver, "file://" + os.path.join(work, folder, "index.html"))
        into_play(game)
        game.check_clean("opened from disk")
    finally:
        shutil.rmtree(work)
    return "%d files under %s/, plays from file://" % (len(names), folder)


class Broken(http.server.SimpleHTTPRequestHandler):
    """Serves the site, but for the data file: missing, or cut off."""
    cut = False

    def log_message(self, *args):
        pass

    def do_GET(self):
        if not self.path.startswith("/zavrelle.data"):
            return super().do_GET()
        if not self.cut:
            return self.send_error(404)
        self.send_response(200)
        self.send_header("Content-Length", "3000000")
        self.end_headers()
        self.wfile.write(b"\0" * 100000)
        self.wfile.flush()
        self.connection.shutdown(1)
        self.close_connection = True


def test_load_failure(driver, server):
    """A data file that is missing (404), or whose connection drops, gives a
    message saying what to do, not a page loading for ever."""
    said = []
    for cut in (False, True):
        handler = functools.partial(type("B", (Broken,), {"cut": cut}), directory=SITE)
        broken = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=broken.serve_forever, daemon=True).start()
        try:
            game = open_game(driver, local(broken))
            what = "a dropped connection" if cut else "a missing data file"
            poll(SCREEN_WAIT, "the page's word on %s" % what,
                 lambda: (game.shown("failed") and not game.shown("loading"),
                          "loading shown: %s" % game.shown("loading")))
            text = game.js("return document.getElementById('failed').innerText")
            if "reload" not in text.lower():
                raise Failure("the message on %s says not what to do: %s" % (what, text))
            said.append("%s: %s" % (what, game.js("return document.getElementById('failure').innerText")))
        finally:
            broken.shutdown()
    return "; ".join(said)


def test_bad_seed(driver, server):
    """A seed the game refuses gives a message with a link to a new game and
    starts nothing; the largest seed plays."""
    for bad in ("4294967296", "99999999999", "abc", "-5", "", "12abc", "1e5"):
        game = open_game(driver, local(server, "?seed=" + bad))
        poll(SCREEN_WAIT, "the message on ?seed=%s" % bad, lambda: (game.shown("badseed"), "not shown"))
        text = game.js("return document.getElementById('badseed').innerText")
        if "4294967295" not in text:
            raise Failure("the message on ?seed=%s does not say what a seed is: %s" % (bad, text))
        link = game.js("return document.getElementById('fresh').href")
        if link != local(server):
            raise Failure("the link for a new game goes to %s" % link)
        poll(SCREEN_WAIT, "the game's code to load", lambda: (game.js("return !!window.Module.calledRun || document.readyState == 'complete'"), ""))
        if drawn_during(game) or game.frames():
            raise Failure("?seed=%s started a game" % bad)
        game.check_clean("on ?seed=%s" % bad)
    game.driver.find_element(By.ID, "fresh").click()
    poll(SCREEN_WAIT, "a new game from the link", lambda: (game.js("return location.search") == "", game.js("return location.href")))
    game = open_game(driver, local(server, "?seed=4294967295"))
    game.wait_picture(TITLE)
    game.check_clean("on the largest seed")
    return "7 bad seeds turned away; the link leads to a new game; 4294967295 plays"


def test_small_things(driver, server):
    """The viewport and description tags; the WebGL check after the downloads
    began, its context let go; the sound hint gone once the sound plays; the
    controls line telling that a click leaves the end screens."""
    game = open_game(driver, local(server))
    game.wait_picture(TITLE)
    meta = game.js("var v = document.querySelector('meta[name=viewport]'), d = document.querySelector('meta[name=description]');"
                   "return [v && v.content, d && d.content];")
    if not meta[0] or "width=device-width" not in meta[0] or not meta[1]:
        raise Failure("the page's viewport and description tags: %s" % meta)
    timing = game.js("""
      var data = performance.getEntriesByType('resource').filter(function (e) { return /zavrelle\.data$/.test(e.name); });
      var check = performance.getEntriesByName('zavrelle-webgl-check');
      return [data.length ? data[0].startTime : null, check.length ? check[0].startTime : null];""")
    if timing[0] is None or timing[1] is None or timing[0] > timing[1]:
        raise Failure("the data request (at %s ms) did not start before the WebGL check (at %s ms)" % tuple(timing))
    kept = game.js("return __contexts.filter(function (c) { return c[0] !== document.getElementById('canvas') && !c[1].isContextLost(); }).length")
    if kept:
        raise Failure("%d WebGL contexts besides the game's are kept" % kept)
    if not game.shown("sound"):
        raise Failure("no sound hint before the first click")
    game.click(512, 384)
    poll(SOUND_WAIT, "the sound", lambda: audible(game))
    poll(SOUND_WAIT, "the sound hint to go", lambda: (not game.shown("sound"), "still shown"))
    line = game.js("return document.getElementById('controls').innerText")
    for words in ("Victory!", "Game Over!", "ends the game", "M"):
        if words not in line:
            raise Failure("the controls line does not say %r: %s" % (words, line))
    game.check_clean("in the small things")
    return "data at %.0f ms, WebGL checked at %.0f ms" % tuple(timing)


def test_hidden_tab(driver, server):
    """A tab put behind another pauses the game as P does: back in front it
    shows "Paused", draws nothing and is silent until P."""
    game = open_game(driver, local(server, "?seed=%d" % GAMES["PAUSE_SEED"]))
    into_play(game)
    poll(SOUND_WAIT, "the sound of play", lambda: audible(game))
    game.js("window.__seen = []; document.addEventListener('visibilitychange', function () { __seen.push(document.visibilityState); });")
    mine = driver.current_window_handle
    driver.switch_to.new_window("tab")
    driver.get("about:blank")
    driver.close()
    driver.switch_to.window(mine)
    seen = poll(SCREEN_WAIT, "the game's tab hidden and shown again",
                lambda: (game.js("return __seen.join(' ')") == "hidden visible", game.js("return __seen.join(' ')")))
    word = poll(SCREEN_WAIT, '"Paused" on the game', lambda: shows_paused(game))
    if drawn_during(game):
        raise Failure("the game draws on, back in front")
    quiet = poll(SOUND_WAIT, "the sound to stop", lambda: silent(game))
    game.press("p")
    poll(SCREEN_WAIT, "frames after P", lambda: (drawn_during(game) > 0, "none"))
    poll(SOUND_WAIT, "the sound after P", lambda: audible(game))
    game.check_clean("after the hidden tab")
    return "%s; %s; %s" % (seen, word, quiet)


def shows_paused(game):
    count, left, top, right, bottom = page.colours.lit(game.shot(), *WORD_BOX)
    centred = abs((left + right) / 2 - 512) <= 8 and abs((top + bottom) / 2 - 384) <= 20
    return count > 1000 and centred, "%d white pixels in the middle" % count


def test_mute(driver, server):
    """M silences the music and the voices while play goes on, and M brings
    them back; the page's button does the same, and says which it will do."""
    game = open_game(driver, local(server))
    into_play(game)
    poll(SOUND_WAIT, "the sound of play", lambda: audible(game))
    said = []
    for how in ("M", "the button"):
        if how == "M":
            game.press("m")
        else:
            driver.find_element(By.ID, "mute").click()
        said.append(how + ": " + poll(SOUND_WAIT, "%s to silence the sound" % how, lambda: silent(game)))
        if not drawn_during(game):
            raise Failure("%s stopped play" % how)
        label = game.js("return document.getElementById('mute').textContent")
        if label != "Unmute":
            raise Failure("muted, the button says %r" % label)
        if how == "M":
            game.press("m")
        else:
            driver.find_element(By.ID, "mute").click()
        said.append(poll(SOUND_WAIT, "%s again to bring the sound back" % how, lambda: audible(game)))
    game.check_clean("after muting")
    return "; ".join(said)


def test_touch_win(driver, server):
    """On a phone, by touch alone: taps through the title and instructions,
    a slide parks the blower top right, a twist turns it into the corner, a
    tap drops a desire there some seconds into play, and the game is won."""
    viewport(driver, 412, 915, 2.6, mobile=True, touch=True)
    game = open_game(driver, local(server, "?seed=" + WON_SEED))
    if not game.shown("touchcontrols") and not game.js(
            "return getComputedStyle(document.getElementById('touchcontrols')).display != 'none'"):
        raise Failure("the page does not tell the touch controls")
    fits(game, "the phone")
    game.wait_picture(TITLE)
    game.tap(512, 384)
    game.wait_picture(INSTRUCTIONS)
    game.tap(512, 384)
    began = time.monotonic()
    poll(SCREEN_WAIT, "the status text of play", game.in_play)
    # A slide from low left steers the pointer from where the tap left it to
    # the blower's top-right limit; the finger stays far from the blower.
    start = (200, 600)
    end = (start[0] + TOP_RIGHT[0] - 512, start[1] + TOP_RIGHT[1] - 384)
    game.touch("touchStart", {0: start})
    for i in range(1, 11):
        game.touch("touchMove", {0: (start[0] + (end[0] - start[0]) * i / 10,
                                     start[1] + (end[1] - start[1]) * i / 10)})
    game.touch("touchEnd", {})
    # The facing is read off the shot that found the blower parked: a later
    # shot may catch a buggy over it.
    seen = {}

    def parked_blower():
        near, seen["found"] = game.blower_near(*TOP_RIGHT)
        return near, "blower at %.0f %.0f facing %.1f" % seen["found"] if seen["found"] else "no blower"
    parked = poll(SCREEN_WAIT, "the blower parked at its top-right limit", parked_blower)
    facing = seen["found"][2]
    # Two fingers low on the field twist counter-clockwise by what the
    # corner wants.
    by = (CORNER_FACING - facing + 180) % 360 - 180
    pivot, reach = (300, 550), 200
    game.touch("touchStart", {0: pivot})
    game.touch("touchStart", {0: pivot, 1: (pivot[0] + reach, pivot[1])})
    steps = max(4, int(abs(by) / 4))
    for i in range(1, steps + 1):
        a = math.radians(by * i / steps)
        game.touch("touchMove", {0: pivot, 1: (pivot[0] + reach * math.cos(a), pivot[1] - reach * math.sin(a))})
    game.touch("touchEnd", {0: pivot})
    game.touch("touchEnd", {})
    turned = poll(SCREEN_WAIT, "the blower facing the corner",
                  lambda: facing_corner(game))
    poll(GAMES["DROP_UNTIL"], "the time to drop",
         lambda: (time.monotonic() - began >= GAMES["DROP_FROM"], ""))
    game.tap(1023, 0)
    dropped = time.monotonic() - began
    # The whole page in play on the phone, for the README.
    driver.save_screenshot(os.path.join(page.SHOT_DIR, "page-phone.png"))
    poll(WIN_WAIT, "the game to show Victory!", lambda: (game.ending() == "won", game.ending()))
    took = time.monotonic() - began
    game.tap(512, 384)
    poll(SCREEN_WAIT, "the closing panel", lambda: (game.panel_shown(), "no panel"))
    ending = game.js("return document.getElementById('ending').textContent")
    if ending != "Victory!":
        raise Failure("the closing panel says %r" % ending)
    game.check_clean("in the touch game")
    return "%s, turned by %.0f (%s), dropped %.0f s into play, Victory! after %.0f s" % (
        parked, by, turned, dropped, took)


def facing_corner(game):
    found = game.blower_near(*TOP_RIGHT)[1]
    if found is None:
        return False, "no blower"
    return colours.facing_near(found[2], CORNER_FACING, 3), "facing %.1f" % found[2]


def main():
    server = page.serve(SITE)
    tests = (test_fits_every_window, test_full_screen, test_browser_keys, test_wheel,
             test_from_disk, test_load_failure, test_bad_seed, test_small_things,
             test_hidden_tab, test_mute, test_touch_win)
    chosen = os.environ.get("HOME_TESTS")
    status = page.run_cases([(test.__name__, lambda driver, test=test: test(driver, server))
                             for test in tests if not chosen or test.__name__ in chosen.split(",")],
                            browser)
    server.shutdown()
    return status

if __name__ == "__main__":
    sys.exit(main())
