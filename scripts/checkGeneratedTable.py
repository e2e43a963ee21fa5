#!/usr/bin/env python3
"""Checks that a committed generated table is what its generator writes today.

Usage: scripts/checkGeneratedTable.py COMMITTED GENERATOR [ARGUMENT...]

The generator runs with the arguments; one given as {out} is replaced by a file in a temporary
folder, and the generator's output is that file; without one, it is what the generator prints.
Exits 1, naming the command to run, when the two differ.
"""
import pathlib
import subprocess
import sys
import tempfile


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    committed, generator, arguments = pathlib.Path(argv[1]), argv[2], argv[3:]
    with tempfile.TemporaryDirectory(prefix="mailora-table-") as folder:
        out = pathlib.Path(folder) / committed.name
        command = [sys.executable, generator] + [str(out) if a == "{out}" else a for a in arguments]
        run = subprocess.run(command, stdout=subprocess.PIPE, check=True)
        generated = out.read_bytes() if "{out}" in arguments else run.stdout
    if generated != committed.read_bytes():
        shown = " ".join([generator] + [str(committed) if a == "{out}" else a for a in arguments])
        redirect = "" if "{out}" in arguments else f" > {committed}"
        print(f"{committed} is not what its generator writes; run\n    {shown}{redirect}\n"
              "and commit the table", file=sys.stderr)
        return 1
    print(f"{committed} is what {generator} writes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
