"""The web build played in headless chromium as a player would, with the
desktop tests' limits: the title and instructions, play with the mouse, the
sound, a lost and a won game, Escape, and a browser without WebGL. Each game
is a tab of its own; a failing one says what the page did.

    play_test.py SITE_FOLDER DATA_FOLDER
"""
import math
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import colours  # noqa: E402
import page  # noqa: E402
from page import GAMES, LIMITS, Failure, MouseButton, poll  # noqa: E402

# The desktop tests' own waits.
SCREEN_WAIT, SOUND_WAIT, LOSE_WAIT, WIN_WAIT = (
    LIMITS[name] for name in ("SCREEN_WAIT", "SOUND_WAIT", "LOSE_WAIT", "WIN_WAIT"))
SITE, DATA = sys.argv[1], sys.argv[2]
TITLE = os.path.join(DATA, "images", "titlescreen.png")
# A page that plays sound sends out samples well above this; silence is 0.
AUDIBLE = 0.01
FIELD = page.field_limits()
# The blower's top-right limit, in canvas pixels.
TOP_RIGHT = (FIELD["BLOWER_RIGHT_X"], FIELD["BLOWER_TOP_Y"])
# How far from the blower the pointer goes round it while turning.
TURN_RADIUS = 80
# Browser frames that must pass, with no frame of the game's, before its loop
# counts as stopped: half a second at the display's rate.
STOPPED_AFTER = 30


def open_game(driver, server, query=""):
    """The page at the desktop's size, once its canvas is 1024x768."""
    game = page.open_desktop_sized(driver, server, query)
    poll(SCREEN_WAIT, "the canvas at 1024x768", lambda: (canvas_size(game) == [1024, 768], canvas_size(game)))
    return game


def canvas_size(game):
    return game.js("var r = arguments[0].getBoundingClientRect(); return [r.width, r.height];", game.canvas)


def ends_with(game, ending):
    """After a game's end, the closing panel says how it ended."""
    said = game.js("return document.getElementById('ending').textContent")
    if said != ending:
        raise Failure("the closing panel says %r, not %r" % (said, ending))


def new_game(game, search):
    """The panel's "New game" opens a game of the seed asked for, or of a
    new one when none was."""
    game.driver.find_element(page.By.ID, "again").click()
    poll(SCREEN_WAIT, "a new game", lambda: (game.js("return document.readyState") == "complete"
                                    and game.js("return location.search") == search,
                                    game.js("return location.href")))
    game.canvas = game.driver.find_element(page.By.ID, "canvas")
    game.wait_picture(TITLE)


def margin_click(game, ending):
    """A click on the page beside the canvas leaves the end screen running."""
    game.driver.find_element(page.By.ID, "controls").click()
    if drawn_during(game) == 0 or game.panel_shown():
        raise Failure("a click beside the canvas on %s ended the game" % ending)


def drawn_during(game):
    """The frames the game draws while the browser draws STOPPED_AFTER."""
    game.js("window.__ticks = 0; (function t() { if (++window.__ticks < %d) __probe.raf(t); })();"
            % STOPPED_AFTER)
    before = game.frames()
    poll(SCREEN_WAIT, "the browser to draw on",
         lambda: (game.js("return window.__ticks") >= STOPPED_AFTER, ""))
    return game.frames() - before


def loop_stopped(game):
    """Waits for the closing panel, then for STOPPED_AFTER browser frames in
    which the game draws none."""
    poll(SCREEN_WAIT, "the page's closing panel", lambda: (game.panel_shown(), "no panel"))
    drawn = drawn_during(game)
    if drawn:
        raise Failure("the game's loop still runs after it ended: %d frames more" % drawn)


def pause_and_resume(game):
    """P stops the frames and the sound; P again brings both back."""
    level = "return window.__probe.level()"
    game.key("p")
    poll(SCREEN_WAIT, "the pause to stop the frames", lambda: (drawn_during(game) == 0, "still drawing"))
    poll(SCREEN_WAIT, "the pause to quiet the sound",
         lambda: (game.js(level) < AUDIBLE, "peak %.4f" % game.js(level)))
    game.key("p")
    poll(SCREEN_WAIT, "frames again after the pause", lambda: (drawn_during(game) > 0, "none"))
    poll(SCREEN_WAIT, "the sound again after the pause", lambda: (game.js(level) > AUDIBLE, "silent"))


def blower_at(game, x, y):
    near, found = game.blower_near(x, y)
    if found is None:
        return False, "no blower near (%d, %d)" % (x, y)
    return near, "blower at %.0f %.0f facing %.1f" % found


def turn(game, at, x, y, degrees, radius=TURN_RADIUS):
    """With the page's pointer at `at` and the game's at (x, y), on the
    blower, a left drag round the blower turns it counter-clockwise by
    degrees. The press lifts the game's pointer GRAB_LIFT pixels, the drag
    goes on from there by as much as the page's pointer moves, and the
    release puts the game's pointer back at (x, y); returns where the page's
    pointer is then."""
    to = page.turn_target(x, y, degrees, radius)
    end = (at[0] + to[0] - x, at[1] + to[1] - (y - FIELD["GRAB_LIFT"]))
    game.move(*at)
    game.button(MouseButton.LEFT, True)
    game.move(*end)
    game.button(MouseButton.LEFT, False)
    return end


def test_play(driver, server):
    """Title, instructions, sound, play with the mouse and keys, Escape."""
    game = open_game(driver, server)
    game.wait_picture(TITLE)
    game.check_clean("while the title shows")
    # The title stands still: drawn once, it asks for no frames while it
    # waits for the click, as the frames of play below show it would.
    still = drawn_during(game)
    silent = game.js("return window.__probe.level()")
    if silent > AUDIBLE:
        raise Failure("sound before the first click: the browser should hold it back")
    game.click(512, 384)
    game.wait_picture(os.path.join(DATA, "images", "instructions.png"))
    level = poll(SOUND_WAIT, "the sound after the first click",
                 lambda: (game.js("return window.__probe.level()") > AUDIBLE,
                          "peak %.4f" % game.js("return window.__probe.level()")))
    game.click(512, 384)
    poll(SCREEN_WAIT, "the status text of play", game.in_play)
    if game.js("return arguments[0].style.cursor", game.canvas) != "none":
        raise Failure("the pointer still shows in play")
    # "1" shows the pointer and "2" hides it, counting as the desktop's
    # cursor does; a held "2" hides it by one step only, so two presses of
    # "1" show it again.
    for key, repeats, cursor in (("1", 0, "auto"), ("2", 0, "none"), ("2", 3, "none"),
                                 ("1", 0, "none"), ("1", 0, "auto")):
        game.hold(key, repeats)
        poll(SCREEN_WAIT, "key %s to leave the canvas's cursor '%s'" % (key, cursor),
             lambda: (game.js("return arguments[0].style.cursor", game.canvas) == cursor,
                      game.js("return arguments[0].style.cursor", game.canvas)))

    moving = drawn_during(game)
    if still or not moving:
        raise Failure("the title drew %d frames in %d of the browser's, play %d" % (still, STOPPED_AFTER, moving))

    # The figures move: the buggies are not where they were.
    first = game.shot("play-first")
    poll(SCREEN_WAIT, "the buggies to move", lambda: moved(first, game.shot()))

    # A middle click scatters the swarm; a right click drops a desire where
    # the pointer is, in a corner beyond the blower's reach.
    game.click(512, 400, MouseButton.MIDDLE)
    game.move(40, 40)
    before = game.shot("play-before-drop")
    game.click(40, 40, MouseButton.RIGHT)
    dropped = poll(SCREEN_WAIT, "a desire dropped at the pointer",
                   lambda: desire_in(game, before, 0, 0, 90, 90))
    for kind, what in (("menus", "the right button's menu"), ("middles", "the middle button's scrolling")):
        kept = game.js("return window.__probe.%s" % kind)
        if not kept or not all(kept):
            raise Failure("%s was not kept off the canvas: %s" % (what, kept))
    # The whole page as a player sees it, for the README.
    driver.save_screenshot(os.path.join(page.SHOT_DIR, "page-play.png"))

    # The blower follows the pointer, and a drag turns it.
    game.move(512, 400)
    poll(SCREEN_WAIT, "the blower at the pointer", lambda: blower_at(game, 512, 400))
    facing = game.blower_near(512, 400)[1][2]
    end = turn(game, (512, 400), 512, 400, 90)
    poll(SCREEN_WAIT, "the blower a quarter turn on from %.1f" % facing,
         lambda: turned(game, 512, 400, facing + 90))
    # The release put the game's pointer back where the turn began: a move
    # goes on from there, by as much as the page's pointer moves.
    game.move(end[0] + 80, end[1] - 40)
    poll(SCREEN_WAIT, "the blower to follow the pointer put back", lambda: blower_at(game, 592, 360))
    pause_and_resume(game)
    game.check_clean("in play")

    game.key("\ue00c")  # Escape
    loop_stopped(game)
    ends_with(game, "Game quit")
    game.check_clean("after Escape")
    new_game(game, "")
    return "sound after the first click: %s; %s; %d frames on the title, %d in play, in %d of the browser's" % (
        level, dropped, still, moving, STOPPED_AFTER)


def moved(first, now):
    changed = sum(1 for x, y, r, g, b in now.box(0, 0, 1024, 600)
                  if colours.is_buggy(r, g, b) != colours.is_buggy(*first.at(x, y)))
    return changed > 500, "%d pixels of buggies changed" % changed


def turned(game, x, y, wanted):
    found = game.blower_near(x, y)[1]
    if found is None:
        return False, "no blower"
    return colours.facing_near(found[2], wanted, 3), "facing %.1f" % found[2]


def desire_in(game, before, x0, y0, x1, y1):
    after = game.shot()
    n = sum(1 for x, y, r, g, b in after.box(x0, y0, x1, y1)
            if colours.is_desire(r, g, b) and not colours.is_desire(*before.at(x, y)))
    return n > 1500, "%d new desire pixels there" % n


def test_lost(driver, server):
    """Left alone with the untouched seed: the buggies carry off every desire."""
    game = open_game(driver, server, "?seed=%d" % GAMES["UNTOUCHED_SEED"])
    began = game.start_play(DATA)
    took = end_and_click(game, began, "lost", LOSE_WAIT, "Game Over!")
    new_game(game, "?seed=%d" % GAMES["UNTOUCHED_SEED"])
    return "Game Over! after %.0f s of play" % took


def end_and_click(game, began, ending, limit, text):
    """Waits for the end text of that ending ("won" or "lost"); a click
    beside the canvas leaves it be, a click on it then ends the game, whose
    loop stops, the page's panel names the end by its text, and the console
    stays clean. Returns the seconds of play it took."""
    def ended():
        seen = game.ending()
        return seen == ending, seen

    poll(limit, "the game to show its end (%s)" % ending, ended)
    took = time.monotonic() - began
    margin_click(game, text)
    game.click(512, 384)
    loop_stopped(game)
    ends_with(game, text)
    game.check_clean("in a game %s" % ending)
    return took


def test_won(driver, server):
    """The corner trick: parked top right, facing the corner, a desire
    dropped there some seconds into play."""
    game = open_game(driver, server, "?seed=%d" % GAMES["TRICK_SEED"])
    began = game.start_play(DATA)
    # The blower parked at its top-right limit and turned to blow into the
    # corner; some seconds into play a desire goes down in the corner.
    game.move(*TOP_RIGHT)
    found = poll(SCREEN_WAIT, "the blower parked at its top-right limit",
                 lambda: blower_at(game, *TOP_RIGHT))
    at = park_and_turn(game, game.blower_near(*TOP_RIGHT)[1][2])
    poll(GAMES["DROP_UNTIL"], "the time to drop",
         lambda: (time.monotonic() - began >= GAMES["DROP_FROM"], ""))
    # The game's pointer is the page's plus what the turns left between them.
    drop = (1023 - (TOP_RIGHT[0] - at[0]), 0 - (TOP_RIGHT[1] - at[1]))
    game.click(*drop, MouseButton.RIGHT)
    dropped = time.monotonic() - began
    poll(SCREEN_WAIT, "the blower facing the top-right corner",
         lambda: turned(game, *TOP_RIGHT, GAMES["TRICK_FACING"]))
    took = end_and_click(game, began, "won", WIN_WAIT, "Victory!")
    return "dropped %.0f s into play, Victory! after %.0f s (%s)" % (dropped, took, found)


def park_and_turn(game, facing):
    """Turns the parked blower from facing to face the top-right corner, so
    that the page's pointer ends left of and below the blower: from there it
    reaches the corner for the drop, the game's pointer lying up and right
    of it by what the turns left between them. Returns the page's pointer."""
    degrees = colours.turn_by(facing, GAMES["TRICK_FACING"])
    at = TOP_RIGHT
    # A turn moves the page's pointer left while it turns by less than half
    # a turn counter-clockwise; a half turn or a drag straight up and in
    # towards the blower then brings it back down without crossing the blower.
    if math.sin(math.radians(degrees)) <= 0:
        at = turn(game, at, *TOP_RIGHT, degrees - 180)
        return turn(game, at, *TOP_RIGHT, 180)
    at = turn(game, at, *TOP_RIGHT, degrees)
    return turn(game, at, *TOP_RIGHT, 0, radius=10)


def test_no_webgl(server):
    """Without WebGL the page says so instead of showing a blank canvas."""
    driver = page.chromium(["--disable-3d-apis"])
    try:
        game = open_game(driver, server)
        poll(SCREEN_WAIT, "the page's word that WebGL is missing",
             lambda: (game.js("return !document.getElementById('nogl').hidden"), "not shown"))
        game.check_clean("without WebGL")
    finally:
        driver.quit()
    return "the message shows"


def main():
    server = page.serve(SITE)
    cases = [(test.__name__, lambda driver, test=test: test(driver, server))
             for test in (test_play, test_lost, test_won)]
    cases.append(("test_no_webgl", lambda: test_no_webgl(server), False))
    status = page.run_cases(cases)
    server.shutdown()
    return status


if __name__ == "__main__":
    sys.exit(main())
