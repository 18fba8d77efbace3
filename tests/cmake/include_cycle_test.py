#!/usr/bin/env python3
"""The configure step stops on an include that closes a cycle between two libraries.

A scratch copy of the tree gets includes that reach up into a library standing on the
including one, and one include that only lacks a declared dependency (no cycle); configuring
the copy must fail, naming each cycle's file, line and both libraries, and must not name the
include that is no cycle (the build reports that one, as a missing dependency).

  include_cycle_test.py SOURCE_DIR CMAKE [GENERATOR]
"""

import os
import shutil
import subprocess
import sys
import tempfile

# (source, include added, the including library, the library it would include)
CYCLES = [
    ("src/missions/Damage.cpp", "world/VarnManager.h", "varn_missions", "varn_world"),
    ("src/vehicles/Jump.cpp", "world/VarnManager.h", "varn_vehicles", "varn_world"),
    ("src/missions/Varn_ShotManager.cpp", "vehicles/Varn_VehicleDamage.h", "varn_missions", "varn_vehicles"),
    ("src/platform/engine/Log.cpp", "scenes/GameScenes.h", "varn_engine", "varn_scenes"),
]
# Traversal and the animal mode stand on neither: a missing dependency, not a cycle.
NOT_A_CYCLE = ("src/traversal/RegisterTraversalTypes.cpp", "animalmode/RegisterAnimalModeTypes.h")


def add_include(tree, source, include):
    """Adds the include after the file's first line; returns the line it is on."""
    path = os.path.join(tree, source)
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    lines.insert(1, f'#include "{include}"\n')
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(lines)
    return 2


def scratch_copy(source_dir, tree):
    os.makedirs(tree)
    for name in ("CMakeLists.txt", "cmake", "config", "src"):
        origin = os.path.join(source_dir, name)
        if os.path.isdir(origin):
            shutil.copytree(origin, os.path.join(tree, name))
        else:
            shutil.copy(origin, os.path.join(tree, name))


def configure(cmake, generator, tree, build):
    command = [cmake, "-S", tree, "-B", build, "-DVARN_BUILD_TESTS=OFF", "-DVARN_BUILD_BENCH=OFF",
               "-DVARN_BUILD_CLIENT=OFF"]
    if generator:
        command += ["-G", generator]
    done = subprocess.run(command, capture_output=True, text=True)
    # CMake wraps the message of a fatal error; the checks read it unwrapped.
    return done.returncode, " ".join((done.stdout + done.stderr).split())


def main():
    source_dir, cmake = sys.argv[1], sys.argv[2]
    generator = sys.argv[3] if len(sys.argv) > 3 else ""
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        tree = os.path.join(scratch, "tree")
        scratch_copy(source_dir, tree)
        lines = {source: add_include(tree, source, include) for source, include, _, _ in CYCLES}
        add_include(tree, *NOT_A_CYCLE)
        code, output = configure(cmake, generator, tree, os.path.join(scratch, "build"))
        if code == 0:
            failures.append("the configure step passed although includes close cycles")
        for source, include, lower, upper in CYCLES:
            expected = f'{source}:{lines[source]}: error: #include "{include}" makes a cycle: {lower} (src/'
            if expected not in output or f"would include {upper} " not in output:
                failures.append(f"no cycle {lower} -> {upper} reported for {source}")
        if NOT_A_CYCLE[0] in output:
            failures.append(f"{NOT_A_CYCLE[0]} lacks a dependency only, but was reported as a cycle")
    if failures:
        print("\n".join(failures))
        print("configure output:\n" + output)
        return 1
    print(f"the configure step stopped on all {len(CYCLES)} cycles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
