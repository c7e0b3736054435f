"""The program in a tmux pane of 80 x 25: keys in with send-keys, the screen out with capture-pane.

Every pane runs on a private tmux server (its own socket, no configuration file), which `close`
kills. The program runs inside a small shell wrapper that writes its exit status to a file and then
sleeps, so that the pane stays alive after the program ends and shows exactly what the program
left on it: tmux's own remain-on-exit would write its dead-pane notice on the last row and scroll
the picture up by one.

Nothing here sleeps for a fixed time to let the program catch up: `wait_for` polls the screen
until a condition holds on a settled screen or its deadline passes, and then fails with the
screen it saw last.
"""

import os
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

from captured_screen import CapturedScreen

WIDTH = 80
HEIGHT = 25

# How long any one expected change may take. The program answers a key within milliseconds; the
# margin is for a loaded machine running many journeys at once.
DEFAULT_DEADLINE = 15.0
POLL_INTERVAL = 0.02

class JourneyFailure(Exception):
    pass


def tmux_available():
    return shutil.which("tmux") is not None


def _tmux_environment():
    environment = dict(os.environ)
    environment.pop("TMUX", None)
    environment.pop("TMUX_PANE", None)
    # tmux reads and writes UTF-8 only when the locale says so.
    environment["LC_ALL"] = "C.UTF-8"
    return environment


class TmuxPane:
    """One program run in its own tmux server."""

    def __init__(self, command, environment, name, rows=HEIGHT):
        """`command`: argument list; `environment`: variables for the program (None removes one);
        `rows`: the pane's height."""
        self.socket = "tivora-journey-%d-%s" % (os.getpid(), name)
        self.folder = tempfile.mkdtemp(prefix="tivora-journey-")
        self.status_file = os.path.join(self.folder, "status")
        self._env = _tmux_environment()
        self._started = False
        self._socket_path = None

        assignments = ["env"]
        for key in (key for key, value in environment.items() if value is None):
            assignments += ["-u", key]
        for key, value in ((key, value) for key, value in environment.items() if value is not None):
            assignments.append("%s=%s" % (key, value))
        program = " ".join(shlex.quote(part) for part in assignments + list(command))
        # The wrapper's own messages (a "Terminated" after a kill) go nowhere, which bash allows
        # and dash does not; the program keeps the terminal as its standard error. The sleep is
        # bounded so that a server left behind by a killed test ends by itself.
        wrapper = "exec 3>&2 2>/dev/null; %s 2>&3 3>&-; echo $? > %s; exec sleep 600" % (
            program, shlex.quote(self.status_file))

        self._tmux("set-option", "-s", "escape-time", "10", ";",
                   "new-session", "-d", "-s", "journey", "-x", str(WIDTH), "-y", str(rows),
                   "/bin/bash -c " + shlex.quote(wrapper))
        self._started = True
        self._socket_path = self._tmux("display-message", "-p", "#{socket_path}").decode().strip()

    # -- tmux itself ------------------------------------------------------------------------------

    def _tmux(self, *arguments, check=True):
        result = subprocess.run(["tmux", "-u", "-L", self.socket, "-f", "/dev/null"] + list(arguments),
                                env=self._env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=DEFAULT_DEADLINE)
        if check and result.returncode != 0:
            raise JourneyFailure("tmux %s failed: %s" % (" ".join(arguments),
                                                       result.stderr.decode(errors="replace")))
        return result.stdout

    def close(self):
        if self._started:
            self._tmux("kill-server", check=False)
            self._started = False
            # The server leaves its socket behind.
            if self._socket_path:
                try:
                    os.unlink(self._socket_path)
                except FileNotFoundError:
                    pass
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    # -- keys -------------------------------------------------------------------------------------

    def keys(self, *names):
        """Keys by tmux's names: "Enter", "Escape", "C-t", "C-M-b", or plain characters."""
        self._tmux("send-keys", "-t", "journey", *names)

    def type(self, text):
        """Text typed key by key, each character as itself."""
        self._tmux("send-keys", "-t", "journey", "-l", text)

    def raw(self, data):
        """Bytes as the terminal would send them, exactly."""
        self._tmux("send-keys", "-t", "journey", "-H", *("%02x" % byte for byte in data))

    def escape(self):
        """A lone Esc. The program waits briefly for the rest of an escape sequence after it, so
        the caller waits for the Esc key's effect before it sends the next key, which would else
        be read as Alt with that key."""
        self.keys("Escape")

    def resize(self, columns, rows):
        self._tmux("resize-window", "-t", "journey", "-x", str(columns), "-y", str(rows))

    # -- what the pane shows ----------------------------------------------------------------------

    def screen(self):
        data = self._tmux("capture-pane", "-t", "journey", "-p", "-e", "-N")
        cursor = self._tmux("display-message", "-t", "journey", "-p",
                            "#{cursor_x},#{cursor_y},#{cursor_flag},#{pane_width},#{pane_height}")
        x, y, flag, width, height = (int(part) for part in cursor.decode().strip().split(","))
        return CapturedScreen(data.decode("utf-8", errors="replace"), width, height,
                              cursor=(y + 1, x + 1), cursor_visible=flag == 1)

    def wait_for(self, condition, what, deadline=DEFAULT_DEADLINE):
        """Polls until condition(screen) is true on a settled screen; returns that screen.

        Settled: the next capture shows the same, so that a frame caught while tmux was still
        taking it in is never judged; the program only waits for keys once its frame is out.
        """
        end = time.monotonic() + deadline
        while True:
            screen = self.screen()
            if condition(screen) and self.screen() == screen:
                return screen
            if time.monotonic() > end:
                raise JourneyFailure("timed out waiting for %s; the pane shows:\n%s"
                                     % (what, screen.dump()))
            time.sleep(POLL_INTERVAL)

    def wait_text(self, row, column, text, deadline=DEFAULT_DEADLINE):
        return self.wait_for(lambda screen: screen.text(row, column, len(text)) == text,
                             "%r at row %d, column %d" % (text, row, column), deadline)

    # -- the program's process --------------------------------------------------------------------

    def exit_status(self):
        """The program's exit status once it has ended (128 + n after death by signal n), else None."""
        try:
            with open(self.status_file) as status:
                text = status.read().strip()
        except FileNotFoundError:
            return None
        return int(text) if text else None

    def poll_exit(self, deadline):
        """The exit status once the program has ended within `deadline` seconds, else None."""
        end = time.monotonic() + deadline
        while True:
            status = self.exit_status()
            if status is not None or time.monotonic() > end:
                return status
            time.sleep(POLL_INTERVAL)

    def wait_exit(self, deadline=DEFAULT_DEADLINE):
        status = self.poll_exit(deadline)
        if status is None:
            raise JourneyFailure("the program did not end; the pane shows:\n%s" % self.screen().dump())
        return status

    def program_pid(self):
        """The program's process: the child of the wrapper shell, the pane's own process."""
        shell = int(self._tmux("display-message", "-t", "journey", "-p", "#{pane_pid}").decode())
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == shell:
                return int(entry)
        raise JourneyFailure("the program's process was not found under the pane's shell")

    def signal_program(self, number):
        os.kill(self.program_pid(), number)


def expect(condition, message, screen=None):
    if not condition:
        raise JourneyFailure(message + ("" if screen is None else "; the pane shows:\n" + screen.dump()))


def install_cleanup(pane_holder):
    """Kills the tmux server when the test itself is stopped (by ctest's timeout or a user)."""
    def stop(number, _frame):
        for pane in pane_holder:
            pane.close()
        raise SystemExit(128 + number)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, stop)
