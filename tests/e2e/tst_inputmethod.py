#!/usr/bin/python3
# Debian's own interpreter: python3-pyatspi is installed for it alone.
"""End-to-end: real input methods (IBus with Debian's engines) typing into the text box.

On a private X server and D-Bus session (set up by atspi_session.py), starts IBus with
its X input method bridge, runs the program with Qt's IBus module, and types with xdotool as a
person's keyboard does: an m17n prefix method (' then e commits é) and Hangul (letters composed in
preedit, committed as one syllable). The box's text and caret are set, and its text read, through
AT-SPI. Checked: a commit at 4,999 characters of a line makes a line of 5,000; at 5,000 it is
refused quietly (the text unchanged, no message window); a commit with the caret after an emoji
or between its two UTF-16 halves never splits it.

Usage: tst_inputmethod.py PROGRAM
"""

import os
import subprocess
import sys
import tempfile

# The helpers shared with tst_accessibility.py, without leaving compiled files beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import (Failure, START_SECONDS, TRACE_TITLE, HELPER_SECONDS,
                           describe, find_windows, only, run_test, start_accessibility_bus,
                           start_session_bus, start_x_server, wait_for)

# How long a typed key may take to reach the box through IBus and Qt.
TYPE_SECONDS = 10

EMOJI = "\U0001F600"
FULL = 5000


def run_tool(arguments, what):
    done = subprocess.run(arguments, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=HELPER_SECONDS)
    if done.returncode != 0:
        raise Failure(f"{what}: {' '.join(arguments)} ended with {done.returncode}:"
                      f" {done.stdout}{done.stderr}")
    return done.stdout.strip()


def start_ibus(processes):
    """IBus on this session, with its X input method bridge, no panel and its settings in memory
    (Hangul needs a settings component). Fails (never skips) when it does not come up."""
    processes.start(["ibus-daemon", "--xim", "--replace", "--panel=disable",
                     "--emoji-extension=disable", "--config=/usr/libexec/ibus-memconf", "--verbose"])

    def answers():
        # Ready once it takes an engine: its plain keyboard one.
        return subprocess.run(["ibus", "engine", "xkb:us::eng"], stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=HELPER_SECONDS).returncode == 0

    wait_for("IBus (ibus-daemon taking an engine)", answers, HELPER_SECONDS * 2)


def use_engine(name):
    # `ibus engine NAME` may end in failure while it still switches to the engine (the engine
    # answering late): what counts is the engine IBus says it uses.
    subprocess.run(["ibus", "engine", name], stdin=subprocess.DEVNULL, capture_output=True,
                   timeout=HELPER_SECONDS * 3)
    wait_for(f"IBus engine {name} in use",
             lambda: run_tool(["ibus", "engine"], "IBus engine") == name, HELPER_SECONDS)


class Box:
    def __init__(self, memo):
        self.memo = memo
        self.text = memo.queryText()
        self.editable = memo.queryEditableText()

    def holds(self):
        return self.text.getText(0, -1)

    def set(self, text, caret):
        self.editable.setTextContents(text)
        self.text.setCaretOffset(caret)
        wait_for(f"the caret at {caret}", lambda: self.text.caretOffset == caret, TYPE_SECONDS)

    def type(self, keys):
        """Keys as xdotool names them, one at a time, to the focused window (the box's)."""
        if keys:
            run_tool(["xdotool", "key", "--delay", "20"] + keys, "typing")

    def expect(self, what, wanted):
        seen = []

        def arrived():
            seen[:] = [self.holds()]
            return seen[0] == wanted
        wait_for(what, arrived, TYPE_SECONDS, lambda: f"; the box holds {shown(seen[0])},"
                 f" expected {shown(wanted)}")

    def expect_one_of(self, what, wanted):
        seen = []

        def arrived():
            seen[:] = [self.holds()]
            return seen[0] in wanted
        wait_for(what, arrived, TYPE_SECONDS, lambda: f"; the box holds {shown(seen[0])},"
                 f" expected one of {', '.join(map(shown, wanted))}")


def shown(text):
    if len(text) > 40:
        return f"{len(text)} characters ...{text[-30:]!r}"
    return repr(text)


def windows_of(pid):
    """Every window of the program, as role and name (the message is a dialog titled as the
    window it comes from)."""
    import pyatspi

    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clear_cache()
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_process_id() == pid:
            return sorted(describe(child) for child in (application.get_child_at_index(i)
                          for i in range(application.get_child_count())) if child is not None)
    return []


def check_engine(box, pid, engine, switch_on, keys, committed):
    """keys, typed with the caret where a person's would be, commit the one character
    committed; the keys switch_on first turn the engine's own input on."""
    use_engine(engine)
    box.set("", 0)
    box.type(switch_on)
    # Committed at 4,999 characters of the line, it makes 5,000.
    line = "a" * (FULL - 1)
    box.set(line + "\nz", FULL - 1)
    box.type(keys)
    box.expect(f"{committed} committed at 4,999", line + committed + "\nz")
    # At 5,000 the same commit is refused quietly. Then the caret goes to the next line's end
    # and one is committed there: keys arrive in order, so once it is there the refused one has
    # been dealt with too.
    box.type(keys + ["Down", "End"] + keys)
    box.expect(f"{committed} refused at 5,000, then committed on the short line",
               line + committed + "\nz" + committed)
    windows = windows_of(pid)
    if windows != [f"frame {TRACE_TITLE!r}", "frame 'Vorlix_Server_Form'"]:
        raise Failure(f"after a refused commit of {engine} the program shows {windows}")

    # After the emoji, and between its two halves (AT-SPI counts UTF-16 units): beside it.
    box.set("x" + EMOJI + "y", 3)
    box.type(keys)
    box.expect(f"{committed} committed after an emoji", "x" + EMOJI + committed + "y")
    box.set("x" + EMOJI + "y", 2)
    box.type(keys)
    box.expect_one_of(f"{committed} committed with the caret inside an emoji",
                      ["x" + committed + EMOJI + "y", "x" + EMOJI + committed + "y"])


def run(program, processes, home):
    display = start_x_server(processes)
    os.environ.update(DISPLAY=display, XDG_RUNTIME_DIR=home, HOME=home,
                      XDG_CONFIG_HOME=os.path.join(home, "config"),
                      XDG_CACHE_HOME=os.path.join(home, "cache"),
                      GSETTINGS_BACKEND="memory")
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    os.environ.pop("IBUS_ADDRESS", None)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(processes)
    start_accessibility_bus(processes)
    start_ibus(processes)

    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_IM_MODULE="ibus")
    for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"):
        environment.pop(name, None)
    said = tempfile.TemporaryFile()
    program_process = processes.start([program], env=environment, stdout=said,
                                      stderr=subprocess.STDOUT)

    def program_said():
        said.seek(0)
        return said.read().decode(errors="replace")

    seen = []

    def windows_or_exit():
        if program_process.poll() is not None:
            raise Failure(f"the program ended with status {program_process.returncode}:\n"
                          + program_said())
        return find_windows(program_process.pid, seen)

    windows = wait_for("the program's windows on the accessibility bus", windows_or_exit,
                       START_SECONDS, lambda: "; it held: " + ("; ".join(seen) or "nothing"))
    import pyatspi
    memo = only(windows[TRACE_TITLE], "an editable text",
                lambda child: child.get_role() == pyatspi.ROLE_TEXT
                and child.get_state_set().contains(pyatspi.STATE_EDITABLE))
    # Keys go to the Trace window (no window manager: focus it directly), and in it to the box.
    trace = run_tool(["xdotool", "search", "--sync", "--name", f"^{TRACE_TITLE}$"], "Trace")
    run_tool(["xdotool", "windowfocus", "--sync", trace.split()[0]], "focusing Trace")
    memo.queryComponent().grabFocus()
    wait_for("the box focused", lambda: memo.get_state_set().contains(pyatspi.STATE_FOCUSED),
             TYPE_SECONDS)
    box = Box(memo)
    # m17n's prefix method: ' then e commits é.
    check_engine(box, program_process.pid, "m17n:t:latn-pre", [], ["apostrophe", "e"], "é")
    # Hangul, once Shift+Space turns it on from Latin: g k s compose 한 in preedit; a key it does
    # not take (F12, which the box ignores) commits it. (Escape would also turn it back to Latin.)
    check_engine(box, program_process.pid, "hangul", ["shift+space"], ["g", "k", "s", "F12"],
                 "한")


def main():
    return run_test(__doc__, run, "IBus's m17n and Hangul engines commit into the box under its"
                    " rule on lines, beside an emoji, never splitting it")


if __name__ == "__main__":
    sys.exit(main())
