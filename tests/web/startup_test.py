"""The page's start-up in headless chromium: the title is the first frame,
the game builds the rest after it, a player who clicks at once still gets
the instructions and then play, a font that fails, found only after the
title, ends the game as it does on the desktop: one line, status 1, and the
music, fetched after the title, plays.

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
from play_test import AUDIBLE  # noqa: E402

SCREEN_WAIT = LIMITS["SCREEN_WAIT"]
SITE, DATA = sys.argv[1], sys.argv[2]
TITLE = os.path.join(DATA, "images", "titlescreen.png")
INSTRUCTIONS = os.path.join(DATA, "images", "instructions.png")
FONT = "/fonts/PERPB.TTF"
MUSIC = "backgroundmusic.mp3"
# The music's loop: 32 bars of four crotchets at 150 a minute.
LOOP_SECONDS = 32 * 4 * 60 / 150
NO_PLAIN_MUSIC = "Zavrelle plays without its music: the file is no plain MP3"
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


def music_with_junk_site():
    """The site, its music with a stretch of junk in the middle, which a
    decoder would skip: a count of its frames no longer bounds what a
    decoder makes of it, so the page cannot hold it whole."""
    folder = tempfile.mkdtemp(prefix="zavrelle-junk-music-")
    page.link_site(SITE, folder)
    os.remove(os.path.join(folder, MUSIC))
    with open(os.path.join(SITE, MUSIC), "rb") as f:
        music = f.read()
    with open(os.path.join(folder, MUSIC), "wb") as f:
        f.write(music[:len(music) // 2] + bytes(100) + music[len(music) // 2:])
    return folder


def level(game):
    peak = game.js("return window.__probe.level()")
    return peak, "peak %.4f" % peak


def test_music(driver, server):
    """The music plays from the first click on, decoded by the browser and
    looping; a pause holds it where it is. Music the page cannot bound is
    left out, in one line on the console, and the game plays on."""
    folder = music_with_junk_site()
    junk_server = page.serve(folder)
    try:
        # The music alone sounds on the instructions.
        game = open_game(driver, server)
        game.wait_picture(TITLE)
        game.click(512, 384)
        game.wait_picture(INSTRUCTIONS)
        heard = poll(LIMITS["SOUND_WAIT"], "the music", lambda: (level(game)[0] > AUDIBLE, level(game)[1]))
        decoded, started = game.js("return [window.__probe.decoded, window.__probe.started]")
        music = [s for s in started if s["loop"]]
        if len(music) != 1 or abs(music[0]["seconds"] - LOOP_SECONDS) > 0.01:
            raise Failure("the browser decoded %s and started %s" % (decoded, started))
        game.click(512, 384)
        poll(SCREEN_WAIT, "the status text of play", game.in_play)
        # The sound's clock, against the page's, across a pause of 2 s.
        clocks = "return [Module.audioContext.currentTime, performance.now() / 1000]"
        before = game.js(clocks)
        game.key("p")
        poll(SCREEN_WAIT, "the pause to quiet the music", lambda: (level(game)[0] < AUDIBLE, level(game)[1]))
        poll(SCREEN_WAIT, "two seconds of pause", lambda: (game.js(clocks)[1] - before[1] > 2, "not yet"))
        game.key("p")
        poll(LIMITS["SOUND_WAIT"], "the music after the pause", lambda: (level(game)[0] > AUDIBLE, level(game)[1]))
        after = game.js(clocks)
        sounded, passed = after[0] - before[0], after[1] - before[1]
        if sounded > passed - 1.5:
            raise Failure("across a pause the music went on %.1f s of %.1f s" % (sounded, passed))
        if len([s for s in game.js("return window.__probe.started") if s["loop"]]) != 1:
            raise Failure("the music started again after the pause")
        game.check_clean("with the music")

        game = open_game(driver, junk_server)
        game.wait_picture(TITLE)
        said = "return window.__probe.errors"
        poll(SCREEN_WAIT, "a word on the music with junk", lambda: (game.js(said) != [], "none"))
        game.click(512, 384)
        game.wait_picture(INSTRUCTIONS)
        if game.js(said) != ["warn: " + NO_PLAIN_MUSIC] or game.js("return window.__probe.decoded"):
            raise Failure("with junk in the music the page said %s" % json.dumps(game.js(said)))
        poll(SCREEN_WAIT, "the sound to start", lambda: (
            game.js("return Module.audioContext.state") == "running", "not yet"))
        peak = level(game)
        if peak[0] > AUDIBLE:
            raise Failure("the instructions sound without their music: %s" % peak[1])
        return ("the game's music decoded by the browser (%.1f s), heard at %s, on %.1f s over %.1f s of pause;"
                " music with junk left out" % (music[0]["seconds"], heard, sounded, passed))
    finally:
        junk_server.shutdown()
        shutil.rmtree(folder)


def main():
    server = page.serve(SITE)
    status = page.run_cases([(test.__name__, lambda driver, test=test: test(driver, server))
                             for test in (test_clicks_at_once, test_broken_font, test_music)],
                            chromium)
    server.shutdown()
    return status


if __name__ == "__main__":
    sys.exit(main())
