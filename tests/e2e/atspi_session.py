"""What the end-to-end tests in Python share: a private X server and D-Bus session with its own
accessibility bus, every process started there ended on the way out, and the program's windows and
controls found through AT-SPI (pyatspi), as a screen reader finds them.

Imported by tst_accessibility.py and tst_inputmethod.py, from this folder.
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
# slowly on a busy machine).
START_SECONDS = 20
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
