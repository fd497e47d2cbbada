"""The page's start-up in headless chromium: the title is the first frame,
the game builds the rest after it, a player who clicks at once still gets
the instructions and then play, and a font that fails, found only after the
title, ends the game as it does on the desktop: one line, status 1.

    startup_test.py SITE_FOLDER DATA_FOLDER
"""
import base64
import io
import json
import math
import os
import re
import shutil
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import page  # noqa: E402
from page import LIMITS, Failure, poll  # noqa: E402

SCREEN_WAIT = LIMITS["SCREEN_WAIT"]
SITE, DATA = sys.argv[1], sys.argv[2]
TITLE = os.path.join(DATA, "images", "titlescreen.png")
INSTRUCTIONS = os.path.join(DATA, "images", "instructions.png")
FONT = "/fonts/PERPB.TTF"
FONT_FAILED = "FT_New_Face failed (there is probably a problem with your font file)"

# Keeps the canvas of the game's first frame, read back in the frame that
# drew it, and the page's time when the closing panel showed.
FIRST_FRAME = r"""
(function () {
  var probe = window.__probe;
  var raf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return raf(function (t) {
      var draws = probe.draws;
      callback(t);
      if (probe.firstPicture === undefined && probe.draws > draws) {
        probe.firstPicture = document.getElementById("canvas").toDataURL("image/png");
      }
    });
  };
  document.addEventListener("DOMContentLoaded", function () {
    var panel = document.getElementById("panel");
    new MutationObserver(function () {
      if (!panel.hidden && probe.endedAt === undefined) probe.endedAt = performance.now();
    }).observe(panel, { attributes: true });
  });
})();
"""


def chromium():
    driver = page.chromium()
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_FRAME})
    return driver


def open_game(driver, server):
    """The page in a window that leaves the canvas its own 1024x768 CSS
    pixels, as play_test.py opens it."""
    size = {"width": 1024, "height": 1000, "deviceScaleFactor": 1, "mobile": False}
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", size)
    game = page.Page(driver, page.address(server, "index.html"))
    bar = game.js("return document.getElementById('bar').getBoundingClientRect().height")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", dict(size, height=768 + math.ceil(bar)))
    box = "var r = arguments[0].getBoundingClientRect(); return [r.width, r.height];"
    poll(SCREEN_WAIT, "the canvas at 1024x768",
         lambda: (game.js(box, game.canvas) == [1024, 768], game.js(box, game.canvas)))
    return game


def first_picture(game):
    """The first frame's canvas, once drawn, as a PIL picture."""
    url = poll(SCREEN_WAIT, "the first frame", lambda: (
        game.js("return window.__probe.firstPicture || null") is not None,
        game.js("return window.__probe.firstPicture || null")))
    return Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")


def check_title(picture, when):
    reference = Image.open(TITLE).convert("RGB")
    if picture.size != reference.size:
        raise Failure("the first frame %s is %dx%d" % (when, *picture.size))
    a, b = picture.tobytes(), reference.tobytes()
    mean = sum(abs(x - y) for x, y in zip(a, b)) / len(a)
    if mean > LIMITS["SCREEN_LIMIT"]:
        raise Failure("the first frame %s is no title: mean difference %.2f" % (when, mean))


def test_clicks_at_once(driver, server):
    """The first frame is the title; two clicks the moment it shows bring
    the instructions, then play, with nothing wrong on the console."""
    game = open_game(driver, server)
    check_title(first_picture(game), "of a fresh page")
    game.click(512, 384)
    game.wait_picture(INSTRUCTIONS)
    game.click(512, 384)
    poll(SCREEN_WAIT, "the status text of play", game.in_play)
    game.check_clean("after two quick clicks")
    return "title first, then the instructions and play"


def broken_font_site():
    """A copy of the site whose data file holds zeros for the font."""
    folder = tempfile.mkdtemp(suffix=".web-font")
    for name in os.listdir(SITE):
        # The plain server sends the files as they are; no compressed copy.
        if not name.endswith((".br", ".gz")):
            source = os.path.join(SITE, name)
            (shutil.copytree if os.path.isdir(source) else shutil.copy)(source, os.path.join(folder, name))
    with open(os.path.join(folder, "zavrelle.js")) as f:
        script = f.read()
    found = re.search(r'\{"filename":\s*"%s",\s*"start":\s*(\d+),\s*"end":\s*(\d+)' % re.escape(FONT), script)
    if found is None:
        raise Failure("zavrelle.js names no %s in its data file" % FONT)
    start, end = int(found.group(1)), int(found.group(2))
    with open(os.path.join(folder, "zavrelle.data"), "r+b") as f:
        f.seek(start)
        f.write(bytes(end - start))
    return folder


def test_broken_font(driver, _):
    """A font that cannot be read, found after the title has shown: the game
    says so in one line on the console and ends with status 1."""
    folder = broken_font_site()
    server = page.serve(folder)
    try:
        game = open_game(driver, server)
        check_title(first_picture(game), "with a broken font")
        poll(SCREEN_WAIT, "the game to end", lambda: (game.panel_shown(), "still running"))
        status = game.js("return typeof EXITSTATUS === 'undefined' ? null : EXITSTATUS")
        if status != 1:
            raise Failure("the game ended with status %s, not 1" % json.dumps(status))
        said = game.js("return window.__probe.errors")
        if said != ["error: " + FONT_FAILED]:
            raise Failure("the console said %s, not the font's one line" % json.dumps(said))
        shown, ended = game.js("return [window.__probe.firstFrame, window.__probe.endedAt]")
        if shown is None or ended is None or shown > ended:
            raise Failure("the title (%s ms) did not show before the end (%s ms)" % (shown, ended))
        return "the title showed, then one line and status 1"
    finally:
        server.shutdown()
        shutil.rmtree(folder)


def main():
    server = page.serve(SITE)
    status = page.run_cases([(test.__name__, lambda driver, test=test: test(driver, server))
                             for test in (test_clicks_at_once, test_broken_font)], chromium)
    server.shutdown()
    return status


if __name__ == "__main__":
    sys.exit(main())
