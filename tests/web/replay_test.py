"""Replays in the page, in headless chromium: a game played in the page is
offered as a download, which the Linux build checks to the digest the page
shows; the same file chosen with "Watch a replay" plays back to it in the
page; and the recordings made on Linux (tests/fixtures/replays) replay in the
page to the digest they were recorded with, watched with ?replay=NAME and
checked with ?check=NAME. A file too large, missing, or named anywhere but
beside the page is refused in one line naming it, before it is read, and
the tab goes on answering. Each is a tab of its own; a failing one says what
the page did.

    replay_test.py SITE_FOLDER DATA_FOLDER GAME_BINARY FIXTURE_FOLDER
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import page  # noqa: E402
import replay_files  # noqa: E402
from page import LIMITS, Failure, MouseButton, By, poll  # noqa: E402

SCREEN_WAIT, WIN_WAIT, EXIT_WAIT = (LIMITS[name] for name in ("SCREEN_WAIT", "WIN_WAIT", "EXIT_WAIT"))
SITE, DATA, GAME, FIXTURES = sys.argv[1:5]
# The seed of the game played in the page; any will do.
SEED = 7
# How long the page's game is played, in seconds.
PLAYED = 6
AUTOPLAY_NOTICE = "The AudioContext was not allowed to start."


def info(game, name):
    """What the end panel says of the replay: data-NAME of its line."""
    return game.js("return document.getElementById('replayinfo').dataset[arguments[0]] || null", name)


def panel(game, limit, what):
    poll(limit, what, lambda: (game.panel_shown(), "no closing panel"))


def verdict(game, limit, what):
    panel(game, limit, what)
    said = info(game, "verdict")
    if said is None:
        raise Failure("%s: the page told no verdict" % what)
    return said


def expect_matched(said, path, where):
    wanted = replay_files.matched(path)
    if not said.startswith(wanted):
        raise Failure("%s: the replay of %s said %r, not %r..." % (where, os.path.basename(path), said, wanted))


def play_a_little(game):
    """Through the screens into play; moves, a turn, a desire, a scatter and
    a pause; then Escape."""
    began = game.start_play(DATA)
    game.move(300, 300)
    game.move(700, 250)
    game.button(MouseButton.LEFT, True)
    game.move(760, 330)
    game.move(650, 420)
    game.button(MouseButton.LEFT, False)
    game.click(200, 150, MouseButton.RIGHT)
    game.click(500, 500, MouseButton.MIDDLE)
    game.key("p")
    game.key("p")
    game.move(520, 380)
    poll(PLAYED + SCREEN_WAIT, "%d s of play" % PLAYED, lambda: (time.monotonic() - began >= PLAYED, ""))
    game.key("\ue00c")


def test_recorded(driver, server, folder):
    """A game in the page, downloaded, checked on Linux to its digest."""
    game = page.open_desktop_sized(driver, server, "?seed=%d" % SEED)
    play_a_little(game)
    panel(game, EXIT_WAIT, "the closing panel after Escape")
    digest, frames = info(game, "digest"), info(game, "frames")
    if digest is None or not game.js("return !document.getElementById('replaysaved').hidden"):
        raise Failure("the closing panel offers no replay")
    link = game.driver.find_element(By.ID, "download")
    name = link.get_attribute("download")
    # The download's bytes, read through the page as the browser saves them.
    encoded = game.driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        fetch(arguments[0]).then(function (r) { return r.arrayBuffer(); }).then(function (b) {
          var bytes = new Uint8Array(b), text = "";
          for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
          done(btoa(text));
        }, function (e) { done("failed: " + e); });""", link.get_attribute("href"))
    if encoded.startswith("failed"):
        raise Failure("the download could not be read: %s" % encoded)
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(base64.b64decode(encoded))
    said = subprocess.run([GAME, "--check-replay", path], capture_output=True, text=True, timeout=EXIT_WAIT)
    wanted = "zavrelle: the replay matched (digest %s, %s frames, " % (digest, frames)
    if said.returncode != 0 or not said.stdout.startswith(wanted):
        raise Failure("Linux checked the page's replay with status %d: %r (the page: digest %s, %s frames)"
                      % (said.returncode, (said.stdout + said.stderr).strip(), digest, frames))
    game.check_clean("in a recorded game")
    return path, "%s: %s frames, %d bytes, digest %s, matched on Linux" % (
        name, frames, os.path.getsize(path), digest)


def test_chosen(driver, server, path):
    """The page's download, chosen with the closing panel's "Watch a
    replay", plays back in the page to the digest the game ended with."""
    game = page.open_desktop_sized(driver, server, "")
    game.wait_picture(os.path.join(DATA, "images", "titlescreen.png"))
    game.key("\ue00c")
    panel(game, EXIT_WAIT, "the closing panel after Escape")
    chooser = game.driver.find_element(By.ID, "replayfile")
    game.js("arguments[0].hidden = false", chooser)
    chooser.send_keys(path)
    poll(SCREEN_WAIT, "the page of the chosen replay",
         lambda: ("dropped=" in game.driver.current_url, game.driver.current_url))
    said = verdict(game, WIN_WAIT, "the chosen replay's verdict")
    expect_matched(said, path, "the chosen replay")
    # The page of the chosen replay opens with no click on it: the browser
    # says once that its sound must wait for one, as it may for ?replay=.
    errors = [e for e in game.errors() if AUTOPLAY_NOTICE not in e]
    if errors:
        raise Failure("the console watching a chosen replay: %s" % " | ".join(errors[:5]))
    return said


def test_watched(driver, server, name):
    """A Linux recording of the won game, watched in the page at its pace:
    Victory! shows, and the replay matches."""
    game = page.open_desktop_sized(driver, server, "?replay=" + name)
    poll(WIN_WAIT, "the watched replay to show Victory!", lambda: (game.ending() == "won", game.ending()))
    said = verdict(game, WIN_WAIT, "the watched replay's verdict")
    expect_matched(said, os.path.join(FIXTURES, name), "watched in the page")
    game.check_clean("watching a Linux recording")
    return said


def test_checked(driver, server, name):
    """A Linux recording checked in the page, as --check-replay checks it."""
    game = page.open_desktop_sized(driver, server, "?check=" + name)
    said = verdict(game, WIN_WAIT, "the checked replay's verdict")
    expect_matched(said, os.path.join(FIXTURES, name), "checked in the page")
    game.check_clean("checking a Linux recording")
    return said


# A file beside the page that is larger than any recording: a 1 GB sparse
# file, whose size the server sends; one the server streams without a size,
# for as long as the page reads it; one small enough to watch but too large
# to check promptly in the tab; and one that is not there.
HUGE = 1 << 30
ENDLESS = "endless.zrp"
TOO_LARGE = "larger than any recording (64 MiB)"
TOO_LONG_TO_CHECK = "larger than the page checks (256 KiB)"
# A refusal names the file first, then what is wrong with it.
REFUSED = [
    ("?replay=", "huge.zrp", TOO_LARGE),
    ("?replay=", ENDLESS, TOO_LARGE),
    ("?check=", "huge.zrp", TOO_LONG_TO_CHECK),
    ("?check=", "long.zrp", TOO_LONG_TO_CHECK),
    ("?replay=", "missing.zrp", "no such file beside the page"),
]
# Names that are no plain file beside the page, each of which the page must
# refuse without fetching anything.
ELSEWHERE = ["http://127.0.0.1:%(port)d/won.zrp", "//127.0.0.1:%(port)d/won.zrp", "../won.zrp",
             "site/won.zrp", "..", "data:,ZAVRPLAY", "%%2e%%2e%%2fwon.zrp"]
NO_NAME = "no plain file name"


class Endless(page.QuietHandler):
    """The site, where ENDLESS is an answer without a size that goes on for
    as long as it is read."""

    def do_GET(self):
        if self.path.split("?")[0] != "/" + ENDLESS:
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.end_headers()
        self.wfile.write(replay_files.header())
        piece = b"f\x10" * 32768
        while True:
            self.wfile.write(piece)


def refused(game, name, reason, what):
    """The closing panel tells the replay as not played, in one line naming
    the file, and the tab still answers."""
    said = verdict(game, SCREEN_WAIT, what)
    line = game.js("return document.getElementById('replayinfo').textContent")
    ending = game.js("return document.getElementById('ending').textContent")
    if not said.startswith(reason) or line != name + ": " + said or ending != "Replay not played":
        raise Failure("%s: the panel says %r under %r, not %r" % (what, line, ending, name + ": " + reason))
    if not game.answers():
        raise Failure("%s: the tab no longer answers" % what)
    return line


def test_refused(driver, server, query, name, reason):
    game = page.open_desktop_sized(driver, server, query + urllib.parse.quote(name))
    line = refused(game, name, reason, query + name)
    # Refused before the whole of it arrived.
    read = game.js("return performance.getEntriesByType('resource').filter(function (e) {"
                   " return e.name.endsWith('/' + arguments[0]); }).map(function (e) { return e.encodedBodySize; })",
                   name)
    if any(size > replay_files.LIMIT for size in read):
        raise Failure("%s%s: the page read %s bytes of it" % (query, name, read))
    return line


def test_elsewhere(driver, server):
    """No name but a plain file's beside the page is fetched."""
    port = server.server_address[1]
    seen = []
    for name in (pattern % {"port": port} for pattern in ELSEWHERE):
        game = page.open_desktop_sized(driver, server, "?replay=" + urllib.parse.quote(name, safe=""))
        refused(game, name, NO_NAME, "?replay=" + name)
        fetched = game.js("return performance.getEntriesByType('resource').map(function (e) { return e.name; })"
                          ".filter(function (n) { return /won\\.zrp|ZAVRPLAY/.test(n); })")
        if fetched:
            raise Failure("?replay=%s fetched %s" % (name, fetched))
        seen.append(name)
    return "refused without a fetch: %s" % ", ".join(seen)


def test_chosen_huge(driver, server, path):
    """A 1 GB file chosen, and one of 64 MiB and a byte dropped on the page,
    are refused by their size: the page stays, says so in one line naming
    the file, and answers."""
    game = page.open_desktop_sized(driver, server, "")
    game.wait_picture(os.path.join(DATA, "images", "titlescreen.png"))
    game.key("\ue00c")
    panel(game, EXIT_WAIT, "the closing panel after Escape")
    url = game.driver.current_url
    note = "return document.getElementById('replaynote').hidden ? null : document.getElementById('replaynote').textContent"
    chooser = game.driver.find_element(By.ID, "replayfile")
    game.js("arguments[0].hidden = false", chooser)
    chooser.send_keys(path)
    wanted = "Not watched: %s: %s." % (os.path.basename(path), TOO_LARGE)
    said = poll(SCREEN_WAIT, "the line on the chosen file", lambda: (game.js(note) == wanted, game.js(note)))
    game.js("""var big = new Uint8Array(1 << 20), parts = [];
        for (var i = 0; i < 64; i++) parts.push(big);
        parts.push(new Uint8Array(1));
        var moved = new DataTransfer();
        moved.items.add(new File(parts, "dropped.zrp"));
        window.dispatchEvent(new DragEvent("drop", {dataTransfer: moved, cancelable: true}));""")
    dropped = "Not watched: dropped.zrp: %s." % TOO_LARGE
    said = poll(SCREEN_WAIT, "the line on the dropped file", lambda: (game.js(note) == dropped, game.js(note)))
    if not game.answers() or game.driver.current_url != url:
        raise Failure("after the refusals the tab answers %s at %s" % (game.answers(), game.driver.current_url))
    game.check_clean("refusing a chosen and a dropped file")
    return said


def main():
    folder = tempfile.mkdtemp()
    # The site, with the Linux recordings beside the page.
    site = os.path.join(folder, "site")
    os.mkdir(site)
    page.link_site(SITE, site)
    fixtures = sorted(name for name in os.listdir(FIXTURES) if name.endswith(".zrp"))
    for name in fixtures:
        shutil.copy(os.path.join(FIXTURES, name), site)
    with open(os.path.join(site, "huge.zrp"), "wb") as f:
        f.truncate(HUGE)
    with open(os.path.join(FIXTURES, "random.zrp"), "rb") as f:
        played = f.read()
    with open(os.path.join(site, "long.zrp"), "wb") as f:
        # Two random games' records, one after the other, with no end.
        start = replay_files.body_start(played)
        f.write(played[:-13] + played[start:-13])
    server = page.serve(site, Endless)
    # The page's own recording, once made, is the one the next case chooses.
    recorded = []

    def record(driver):
        made, said = test_recorded(driver, server, folder)
        recorded.append(made)
        return said

    def choose(driver):
        if not recorded:
            raise Failure("no recording of the page's game to choose")
        return test_chosen(driver, server, recorded[0])

    cases = [("recorded", record), ("chosen", choose),
             ("watched won.zrp", lambda d: test_watched(d, server, "won.zrp"))]
    cases += [("refused %s%s" % (query, name), lambda d, c=(query, name, reason): test_refused(d, server, *c))
              for query, name, reason in REFUSED]
    cases += [("names elsewhere", lambda d: test_elsewhere(d, server)),
              ("chosen and dropped, too large", lambda d: test_chosen_huge(d, server, os.path.join(site, "huge.zrp")))]
    cases += [("checked " + name, lambda d, name=name: test_checked(d, server, name)) for name in fixtures]
    status = page.run_cases(cases)
    server.shutdown()
    shutil.rmtree(folder, ignore_errors=True)
    return status

if __name__ == "__main__":
    sys.exit(main())
