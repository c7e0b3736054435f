#!/usr/bin/python3
"""The Windows ZIP as a user unpacks it: tivora.exe, a README for Windows, the manual page as text
and the licence in one folder, every text file with Windows line ends.

    windows_zip_test.py ZIP SOURCE_DIR VERSION
"""
import pathlib
import re
import sys
import zipfile

SKIPPED = 77


def main(zip_path: pathlib.Path, source_dir: pathlib.Path, version: str) -> int:
    if not zip_path.exists():
        print(f"SKIPPED: {zip_path} is not built (cpack --preset windows)")
        return SKIPPED
    folder = f"tivora-{version}-windows-x86_64/"
    faults = []
    with zipfile.ZipFile(zip_path) as archive:
        files = {name[len(folder):]: archive.read(name) for name in archive.namelist()
                 if name.startswith(folder) and not name.endswith("/")}
        strays = [name for name in archive.namelist() if not name.startswith(folder)]
    if strays:
        faults.append(f"outside {folder}: {strays}")
    expected = {"tivora.exe", "README.txt", "LICENSE.txt", "tivora.txt"}
    if set(files) != expected:
        faults.append(f"the ZIP holds {sorted(files)}, not {sorted(expected)}")
    if not files.get("tivora.exe", b"").startswith(b"MZ"):
        faults.append("tivora.exe is not a Windows program")

    for name in sorted(expected & set(files) - {"tivora.exe"}):
        text = files[name]
        if re.search(rb"(?<!\r)\n|\r(?!\n)", text) or not text.endswith(b"\r\n"):
            faults.append(f"{name}: a line does not end with CR LF")
        if any(byte > 127 for byte in text):
            faults.append(f"{name}: not plain ASCII")

    readme = files.get("README.txt", b"").decode("ascii", "replace")
    for wanted in ("tivora.exe", "TIVORA_PRINTER", "Ctrl+Break", "Pause", "Ctrl+Alt+B", version):
        if wanted not in readme:
            faults.append(f"README.txt does not mention {wanted}")
    for link in re.findall(r"!\[[^]]*\]\([^)]*\)|\S+\.(?:png|md)\b", readme):
        faults.append(f"README.txt links to what the ZIP does not hold: {link}")
    licence = (source_dir / "LICENSE").read_bytes().replace(b"\n", b"\r\n")
    if files.get("LICENSE.txt") != licence:
        faults.append("LICENSE.txt is not the source's LICENSE")

    for fault in faults:
        print(fault)
    print(f"{zip_path.name}: {'failed' if faults else 'passed'} ({', '.join(sorted(files))})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]))
