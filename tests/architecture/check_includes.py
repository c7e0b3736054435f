#!/usr/bin/python3
"""Checks every include of the sources against the rooms' arrows written in src/CMakeLists.txt.

Usage: check_includes.py SRC_DIR [MAP_PAGE]

Each folder under SRC_DIR is a room, and each `tivora_subsystem(NAME DEPENDS tivora_A tivora_B)`
line of SRC_DIR/CMakeLists.txt gives the room NAME its arrows to A and B. A file of a room may
include from its own folder and from every room its arrows reach, directly or through other rooms.
The lines are read whatever condition (if(WIN32), if(EMSCRIPTEN), if(SDL2_FOUND)) is around them:
the check sees the sources of every platform at once, so a room written on several lines may use
what any of them names. A dependency that is not a room (SDL2::SDL2) is a library from outside.

The folders in FREE_FOLDERS belong to no room and may include from any.

It fails, one line for each fault, when a file includes from a room its room may not use, when a
quoted include names no file, when a folder has no line (a room without a place on the map), when
a line names a room without a folder or a dependency that is no room, and when the arrows go round
in a circle. Given MAP_PAGE (docs/architecture.md), it also fails when a room has no row in that page's
tables of rooms (a row whose first cell is the room's name in backticks), when a row names a room
that has no line, and when a row names a file (`room/file.hpp`) that does not exist under SRC_DIR.
Exit status 0 when everything keeps to the map, 1 otherwise, 2 on bad usage.
"""

import os
import re
import sys

# The process entries: each joins the runtime to one front end, so it may use every room.
FREE_FOLDERS = {"programs"}

SOURCE_SUFFIXES = (".cpp", ".hpp", ".cc", ".h", ".c", ".inl", ".ipp")

SUBSYSTEM_CALL = re.compile(r"^[ \t]*tivora_subsystem[ \t]*\(([^)]*)\)", re.MULTILINE)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"]+)"|<([^>]+)>)')


def strip_cmake_comments(text):
    """The text with every comment blanked out, keeping the lines where they were."""
    text = re.sub(r"#\[(=*)\[.*?\]\1\]", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.DOTALL)
    lines = []
    for line in text.split("\n"):
        quoted = False
        for i, char in enumerate(line):
            if char == '"' and (i == 0 or line[i - 1] != "\\"):
                quoted = not quoted
            elif char == "#" and not quoted:
                line = line[:i]
                break
        lines.append(line)
    return "\n".join(lines)


def read_map(cmake_path):
    """The direct arrows of each room, the line where each room is first written, and the faults."""
    with open(cmake_path, encoding="utf-8") as f:
        text = strip_cmake_comments(f.read())
    arrows, where, faults = {}, {}, []
    named_at = {}  # (room, dependency) -> the line that names it
    for call in SUBSYSTEM_CALL.finditer(text):
        line = text.count("\n", 0, call.start()) + 1
        words = call.group(1).split()
        if not words or not re.fullmatch(r"[a-z0-9_]+", words[0]):
            faults.append(f"src/CMakeLists.txt:{line}: tivora_subsystem({call.group(1).strip()}) "
                          "does not write out a room's name")
            continue
        name = words[0]
        where.setdefault(name, line)
        used = arrows.setdefault(name, [])
        depends = words[words.index("DEPENDS") + 1:] if "DEPENDS" in words else []
        for word in depends:
            if word.startswith("tivora_") and word[len("tivora_"):] not in used:
                used.append(word[len("tivora_"):])
                named_at[(name, used[-1])] = line
    for name, used in arrows.items():
        for other in used:
            if other not in arrows:
                faults.append(f"src/CMakeLists.txt:{named_at[(name, other)]}: "
                              f"{name} depends on tivora_{other}, "
                              "but no tivora_subsystem line makes that room")
    return arrows, where, faults


def reachable(arrows, room):
    """Every room that room reaches through the arrows, nearest first."""
    order, queue = [], list(arrows.get(room, []))
    while queue:
        other = queue.pop(0)
        if other not in order:
            order.append(other)
            queue.extend(arrows.get(other, []))
    return order


def find_circle(arrows, room):
    """A path of arrows from room back to itself, or None."""
    stack, seen = [(room, [room])], set()
    while stack:
        current, path = stack.pop()
        for other in arrows.get(current, []):
            if other == room:
                return path + [room]
            if other not in seen:
                seen.add(other)
                stack.append((other, path + [other]))
    return None


def source_files(folder):
    for directory, subfolders, files in os.walk(folder):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(directory, name)


def resolve(src, including_file, include, quoted):
    """The included file under src/ (or outside it), or None when there is none to find.

    A quoted include is looked for beside the including file first, then from src/, as the compiler
    does with src/ on its include path. An include in angle brackets counts only where its first
    folder is one of src/'s, so that the sources cannot step around the map by writing one.
    """
    if quoted:
        candidates = [os.path.join(os.path.dirname(including_file), include), os.path.join(src, include)]
    else:
        first = include.split("/")[0]
        if "/" not in include or not os.path.isdir(os.path.join(src, first)):
            return None
        candidates = [os.path.join(src, include)]
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    return False


def room_of(src, path):
    relative = os.path.relpath(path, src)
    if relative.startswith(".."):
        return None
    parts = relative.split(os.sep)
    return parts[0] if len(parts) > 1 else ""


def may_use_text(room, allowed):
    return f"{room} may use only {', '.join(allowed)}" if allowed else f"{room} may use no other room"


def check(src):
    src = os.path.normpath(src)
    arrows, where, faults = read_map(os.path.join(src, "CMakeLists.txt"))
    for room in arrows:
        circle = find_circle(arrows, room)
        if circle and room == min(circle):
            faults.append(f"src/CMakeLists.txt:{where[room]}: the arrows go round in a circle: "
                          + " -> ".join(circle))
        if not os.path.isdir(os.path.join(src, room)):
            faults.append(f"src/CMakeLists.txt:{where[room]}: tivora_subsystem({room}) names a room "
                          f"without a folder src/{room}/")

    checked = 0
    for entry in sorted(os.listdir(src)):
        path = os.path.join(src, entry)
        if not os.path.isdir(path):
            if entry.endswith(SOURCE_SUFFIXES):
                faults.append(f"src/{entry} lies in no room: put it in the folder of the room it belongs to")
            continue
        if entry in FREE_FOLDERS:
            allowed = None
        elif entry in arrows:
            allowed = reachable(arrows, entry)
        else:
            faults.append(f"src/{entry}/ has no tivora_subsystem line in src/CMakeLists.txt: give the room "
                          "its place on the map, with DEPENDS on the rooms it may use")
            allowed = None
        for file in source_files(path):
            checked += 1
            shown = "src/" + os.path.relpath(file, src)
            with open(file, encoding="utf-8", errors="replace") as f:
                lines = f.read().split("\n")
            for number, text in enumerate(lines, start=1):
                match = INCLUDE.match(text)
                if not match:
                    continue
                include = match.group(1) or match.group(2)
                target = resolve(src, file, include, match.group(1) is not None)
                if target is None:
                    continue
                if target is False:
                    faults.append(f"{shown}:{number} includes {include}, which is no file under src/")
                    continue
                target_room = room_of(src, target)
                if target_room is None:
                    faults.append(f"{shown}:{number} includes {include}, which lies outside src/")
                elif allowed is not None and target_room != entry and target_room not in allowed:
                    faults.append(f"{shown}:{number} includes {include}, but {may_use_text(entry, allowed)}")
    return faults, checked, len(arrows)


ROOM_ROW = re.compile(r"^\|\s*`([a-z0-9_]+)`\s*\|(.*)$")
NAMED_FILE = re.compile(r"`([a-z0-9_]+/[A-Za-z0-9_./]+\.[a-z]+)`")


def check_map_page(src, page):
    """The faults of the page's tables of rooms against the rooms of the map and the files of src/."""
    arrows, _, _ = read_map(os.path.join(src, "CMakeLists.txt"))
    shown_page = os.path.basename(page)
    faults, rows = [], set()
    with open(page, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, text in enumerate(lines, start=1):
        row = ROOM_ROW.match(text)
        if not row:
            continue
        room = row.group(1)
        rows.add(room)
        if room not in arrows and room not in FREE_FOLDERS:
            faults.append(f"{shown_page}:{number}: the row of {room} names no room of src/CMakeLists.txt")
        for named in NAMED_FILE.findall(row.group(2)):
            if not os.path.exists(os.path.join(src, named)):
                faults.append(f"{shown_page}:{number}: the row of {room} names {named}, which is no file under src/")
    for room in sorted(arrows):
        if room not in rows:
            faults.append(f"{shown_page}: the room {room} has no row in the tables of rooms")
    return faults


def main(argv):
    if len(argv) not in (2, 3) or not os.path.isfile(os.path.join(argv[1], "CMakeLists.txt")):
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    faults, files, rooms = check(argv[1])
    if len(argv) == 3:
        faults += check_map_page(os.path.normpath(argv[1]), argv[2])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against the map of the rooms in src/CMakeLists.txt")
        return 1
    print(f"The includes of {files} files keep to the arrows of {rooms} rooms "
          f"(free to include anything: {', '.join(sorted(FREE_FOLDERS))}/)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
