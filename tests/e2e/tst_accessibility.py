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
import select
import signal
import subprocess
import sys
import tempfile
import time

# How long the program may take to show both windows to AT-SPI (a sanitizer build starts
# slowly on a busy machine), and to end once asked to.
START_SECONDS = 20
EXIT_SECONDS = 30
# How long each helper (X server, D-Bus, accessibility bus) may take to come up.
HELPER_SECONDS = 10
RETRY_SECONDS = 0.05

SERVER_TITLE = "Vorlix_Server_Form"
TRACE_TITLE = "Trace"


class Failure(Exception):
    pass


def wait_for(what, probe, seconds, seen=lambda: ""):
    """Calls probe until it gives something true, which it returns; fails after seconds, saying
    what was seen last."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise Failure(f"{what}: not within {seconds} s{seen()}")
        time.sleep(RETRY_SECONDS)


def read_line(fd, what, seconds):
    """One line a helper writes on a pipe once it is ready (Xvfb's display, D-Bus's address)."""
    deadline = time.monotonic() + seconds
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failure(f"{what}: not ready within {seconds} s")
        chunk = os.read(fd, 256)
        if not chunk:
            raise Failure(f"{what}: ended before it was ready")
        data += chunk
    return data.decode().strip()


class Processes:
    """Every process the test starts, and whatever they start in turn, ended on the way out."""

    def __init__(self):
        # Daemons that detach (the accessibility bus, its registry, anything D-Bus activates)
        # become this process's children instead of init's, so none is left behind.
        PR_SET_CHILD_SUBREAPER = 36
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise Failure("cannot adopt the helpers' daemons: " + os.strerror(ctypes.get_errno()))
        self.started = []
        # What the helpers say, shown only when the test fails.
        self.log = tempfile.TemporaryFile()

    def start(self, arguments, **options):
        options.setdefault("stdout", self.log)
        options.setdefault("stderr", self.log)
        process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, **options)
        self.started.append(process)
        return process

    def end_all(self):
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # Then the adopted ones, until none is left.
        deadline = time.monotonic() + 5
        while True:
            children = self.children()
            if not children:
                return
            for pid in children:
                try:
                    os.kill(pid, signal.SIGTERM if time.monotonic() < deadline else signal.SIGKILL)
                except ProcessLookupError:
                    pass
            for pid in children:
                try:
                    os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    pass
            time.sleep(RETRY_SECONDS)

    @staticmethod
    def children():
        mine = os.getpid()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    # pid (comm) state ppid ...: comm may hold spaces, so read after the ')'.
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == mine:
                found.append(int(entry))
        return found


def start_x_server(processes):
    read_end, write_end = os.pipe()
    # Without -noreset, Xvfb resets whenever its last client leaves (the accessibility bus's
    # launcher connects only for a moment) and drops whoever connects meanwhile.
    processes.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", "-noreset"], pass_fds=[write_end])
    os.close(write_end)
    try:
        return ":" + read_line(read_end, "Xvfb", HELPER_SECONDS)
    finally:
        os.close(read_end)


def start_session_bus(processes):
    read_end, write_end = os.pipe()
    processes.start(["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                    pass_fds=[write_end])
    os.close(write_end)
    try:
        return read_line(read_end, "the D-Bus session bus", HELPER_SECONDS)
    finally:
        os.close(read_end)


def start_accessibility_bus(processes):
    """The session's accessibility bus, found as org.a11y.Bus on the session bus."""
    from gi.repository import Gio, GLib

    processes.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    session = Gio.DBusConnection.new_for_address_sync(
        os.environ["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def owned():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner",
                                  GLib.Variant("(s)", ("org.a11y.Bus",)),
                                  GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 1000, None)
        return reply.unpack()[0]

    wait_for("the accessibility bus (org.a11y.Bus)", owned, HELPER_SECONDS)
    session.close_sync(None)


def descendants(accessible):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            yield child
            yield from descendants(child)


def describe(accessible):
    return f"{accessible.get_role_name()} {accessible.get_name()!r}"


def find_windows(pid, seen):
    """The program's windows by name, once both are there; None before. Lists in seen what the
    accessibility bus holds."""
    import pyatspi
    from gi.repository import GLib

    desktop = pyatspi.Registry.getDesktop(0)
    # Without a main loop here, libatspi never hears of changes: ask afresh every time.
    desktop.clear_cache()
    seen.clear()
    try:
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is None:
                continue
            seen.append(f"{describe(application)} of process {application.get_process_id()}")
            if application.get_process_id() != pid:
                continue
            windows = {child.get_name(): child
                       for child in (application.get_child_at_index(i)
                                     for i in range(application.get_child_count()))
                       if child is not None}
            seen.append("with " + (", ".join(map(describe, windows.values())) or "no window"))
            if SERVER_TITLE in windows and TRACE_TITLE in windows:
                return windows
    except GLib.Error:
        # The program is still setting up its side of the bus.
        pass
    return None


def only(window, what, matches):
    """The one control of a window that matches; fails listing what the window holds."""
    found = [child for child in descendants(window) if matches(child)]
    if len(found) != 1:
        held = ", ".join(describe(child) for child in descendants(window)) or "nothing"
        raise Failure(f"{what}: {len(found)} found in {describe(window)}, which holds: {held}")
    return found[0]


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


def run_test(usage, run, passed):
    """Runs run(program, processes, private folder) on the program named on the command line, ends
    every process it started, and says PASS with passed, or FAIL with what the helpers said."""
    if len(sys.argv) != 2:
        sys.exit(usage)
    processes = None
    try:
        processes = Processes()
        with tempfile.TemporaryDirectory() as folder:
            os.chmod(folder, 0o700)
            try:
                run(sys.argv[1], processes, folder)
            finally:
                processes.end_all()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        if processes:
            processes.log.seek(0)
            print("The helpers said:\n" + processes.log.read().decode(errors="replace"),
                  file=sys.stderr)
        return 1
    print(f"PASS: {passed}")
    return 0


def main():
    return run_test(__doc__, run, "both windows, the text box and the map, as a screen reader"
                    " finds them; what it writes into the box under the box's rule")


if __name__ == "__main__":
    sys.exit(main())
