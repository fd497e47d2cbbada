"""The web build's figures, in headless chromium against a floor measured in
the same browser in the same run: a bare page that draws the background
picture the same way (floor_background built for the web). Alternates game
and floor for several rounds and prints the medians, one line per figure as
bench/measure.py does, then the sizes of what the page downloads.

    web_measure.py SITE_FOLDER FLOOR_FOLDER DATA_FOLDER [ROUNDS [PLAY_SECONDS]]
"""
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "harness"))
import page  # noqa: E402


def first_frame(driver, server, name):
    """Milliseconds from navigation to the end of the first frame drawn."""
    game = page.Page(driver, page.address(server, name))
    def drawn():
        ms = game.js("return window.__probe.firstFrame")
        return ms is not None, ms

    return game, page.poll(page.LIMITS["SCREEN_WAIT"], "the first frame of " + name, drawn)


def frame_rate(game, seconds):
    start, began = game.frames(), time.monotonic()
    # A span measured, not a wait for something to happen.
    time.sleep(seconds)
    return (game.frames() - start) / (time.monotonic() - began)


def figure(name, value, unit, floor):
    print(f"figure: {name} value {value:.2f} {unit} floor {floor:.2f} ratio {value / floor:.2f}")


def main():
    site, floor_site, data = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    seconds = float(sys.argv[5]) if len(sys.argv) > 5 else 5
    game_server, floor_server = page.serve(site), page.serve(floor_site)
    starts = {"game": [], "floor": []}
    rates = {"game": [], "floor": []}
    for _ in range(rounds):
        driver = page.chromium()
        try:
            game, ms = first_frame(driver, game_server, "index.html")
            starts["game"].append(ms)
            game.start_play(data)
            rates["game"].append(frame_rate(game, seconds))
            floor, ms = first_frame(driver, floor_server, "floor_background_web.html")
            starts["floor"].append(ms)
            rates["floor"].append(frame_rate(floor, seconds))
        finally:
            driver.quit()
    figure("web_navigation_to_title_frame", statistics.median(starts["game"]), "ms",
           statistics.median(starts["floor"]))
    figure("web_play_frames_per_second", statistics.median(rates["game"]), "fps",
           statistics.median(rates["floor"]))
    for name in ("zavrelle.wasm", "zavrelle.js", "zavrelle.data"):
        with open(os.path.join(site, name), "rb") as f:
            plain = f.read()
        packed = len(gzip.compress(plain, 9))
        print(f"size: {name} {len(plain)} bytes, gzip {packed} bytes")


if __name__ == "__main__":
    main()
