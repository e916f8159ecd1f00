#!/usr/bin/python3
# Debian's own interpreter: python3-pyatspi is installed for it alone.
"""End-to-end: the real program as a screen reader finds it through AT-SPI.

Starts a private X server (Xvfb), a private D-Bus session with its own accessibility bus
(at-spi2-core), runs the program there with Qt's AT-SPI bridge on, and reads the program's
windows and controls through pyatspi, as a screen reader does. Then closes the main window as a
desktop would and expects the program to end cleanly.

Usage: tst_accessibility.py PROGRAM
"""

import ctypes
import os
import subprocess
import sys
import tempfile

# The helpers shared with tst_inputmethod.py, without leaving compiled files beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import (Failure, SERVER_TITLE, START_SECONDS, TRACE_TITLE, describe,
                           find_windows, only, run_test, start_accessibility_bus,
                           start_session_bus, start_x_server, wait_for)

# How long the program may take to end once asked to.
EXIT_SECONDS = 30


def expect_told(control, name, description):
    told = (control.get_name(), control.get_description())
    if told != (name, description):
        raise Failure(f"{describe(control)} is told as name {told[0]!r}, description {told[1]!r};"
                      f" expected {name!r}, {description!r}")


def check_windows(windows):
    import pyatspi

    # A window is a frame: what a screen reader announces when the window becomes active.
    for title in (SERVER_TITLE, TRACE_TITLE):
        if windows[title].get_role() != pyatspi.ROLE_FRAME:
            raise Failure(f"the window {title!r} is a {windows[title].get_role_name()},"
                          " not a frame")


def check_controls(windows):
    import pyatspi

    # The text box: an editable text, whose name says which box it is.
    memo = only(windows[TRACE_TITLE], "an editable text",
                lambda child: child.get_role() == pyatspi.ROLE_TEXT
                and child.get_state_set().contains(pyatspi.STATE_EDITABLE))
    expect_told(memo, "Trace", "Diagnostic output; you can type here")

    # The map: an image, not a nameless filler.
    image = only(windows[SERVER_TITLE], "an image",
                 lambda child: child.get_role() == pyatspi.ROLE_IMAGE)
    expect_told(image, "Map", "The map area, shown as a grey checkerboard")


def check_writes(windows):
    """What a screen reader or a dictation tool writes into the text box goes under the box's
    rule on lines (at most 5,000 characters), as typing does; a refused write changes nothing."""
    import pyatspi

    memo = only(windows[TRACE_TITLE], "an editable text",
                lambda child: child.get_role() == pyatspi.ROLE_TEXT
                and child.get_state_set().contains(pyatspi.STATE_EDITABLE))
    editable = memo.queryEditableText()
    text = memo.queryText()

    def holds():
        return text.getText(0, -1)

    def expect(what, wanted):
        now = holds()
        if now != wanted:
            raise Failure(f"after {what} the box holds {len(now)} characters"
                          f" ({now[:20]!r}...), not {len(wanted)} ({wanted[:20]!r}...)")

    two_lines = "a" * 3000 + "\n" + "b" * 3000
    editable.setTextContents(two_lines)
    expect("setting two lines of 3,000", two_lines)
    editable.deleteText(3000, 3001)
    expect("deleting the line break between them", two_lines)
    editable.cutText(3000, 3001)
    expect("cutting the line break between them", two_lines)
    editable.insertText(0, "x" * 2001, 2001)
    expect("inserting 2,001 characters into a line of 3,000", two_lines)
    editable.setTextContents("c" * 6000)
    expect("setting a line of 6,000", two_lines)
    editable.insertText(3000, "\nok", 3)
    expect("inserting a short line", "a" * 3000 + "\nok\n" + "b" * 3000)

    # Offsets count UTF-16 units: 2 stands between the two halves of the emoji. What goes in
    # there goes after it; what takes half of it takes it whole.
    editable.setTextContents("x\U0001F600y")
    editable.insertText(2, "b", 1)
    expect("inserting inside an emoji", "x\U0001F600by")
    editable.deleteText(2, 3)
    expect("deleting half an emoji", "xby")


def request_close(display_name, title):
    """Closes the top-level window with this title as a desktop does: WM_DELETE_WINDOW."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                ctypes.POINTER(ctypes.c_uint)]
    xlib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise Failure(f"cannot open display {display_name}")
    try:
        name_atom = xlib.XInternAtom(display, b"_NET_WM_NAME", 0)

        def title_of(window):
            kind, width = ctypes.c_ulong(), ctypes.c_int()
            count, after, value = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
            if xlib.XGetWindowProperty(display, window, name_atom, 0, 256, 0, 0,
                                       ctypes.byref(kind), ctypes.byref(width),
                                       ctypes.byref(count), ctypes.byref(after),
                                       ctypes.byref(value)) != 0 or not value:
                return None
            try:
                return ctypes.string_at(value, count.value).decode(errors="replace")
            finally:
                xlib.XFree(value)

        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        xlib.XQueryTree(display, xlib.XDefaultRootWindow(display), ctypes.byref(root),
                        ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count))
        try:
            windows = [children[i] for i in range(count.value)]
        finally:
            if children:
                xlib.XFree(children)
        window = next((w for w in windows if title_of(w) == title), None)
        if window is None:
            raise Failure(f"no X window titled {title!r} to close")

        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def run(program, processes, runtime):
    display = start_x_server(processes)
    os.environ.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime,
                      # No desktop settings service to start, and nothing written to ~/.config.
                      GSETTINGS_BACKEND="memory")
    # Whatever accessibility bus the calling desktop has is not this test's.
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(processes)
    start_accessibility_bus(processes)

    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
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

    windows = wait_for(f"the program's windows {SERVER_TITLE!r} and {TRACE_TITLE!r}"
                       f" on the accessibility bus (program's process {program_process.pid})",
                       windows_or_exit, START_SECONDS,
                       lambda: "; it held: " + ("; ".join(seen) or "no application"))
    check_windows(windows)
    check_controls(windows)
    check_writes(windows)

    # Ending with the bridge on: Qt tears down every interface given out, the image's too.
    request_close(display, SERVER_TITLE)
    try:
        status = program_process.wait(EXIT_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program did not end within {EXIT_SECONDS} s"
                      f" of its window {SERVER_TITLE!r} being closed") from None
    if status != 0:
        raise Failure(f"the program ended with status {status}:\n" + program_said())


def main():
    return run_test(__doc__, run, "both windows, the text box and the map, as a screen reader"
                    " finds them; what it writes into the box under the box's rule")


if __name__ == "__main__":
    sys.exit(main())
