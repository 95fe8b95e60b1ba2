"""Configures and builds one of the project's CMake builds for a tool, the
way tests/run.sh builds them: the tools that need programs of their own
(tools/speed.py, tools/fuzz_campaign.py) ask for them here.
"""
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_step(cmd):
    """Runs one build step quietly; a step that fails ends the tool with
    its output."""
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          universal_newlines=True)
    if done.returncode != 0:
        raise SystemExit("%s failed:\n%s" % (" ".join(cmd), done.stdout))


def configure_and_build(source, build_dir, targets, jobs=6, win32=False, options=()):
    """Configures SOURCE into BUILD_DIR and builds TARGETS. win32 selects
    the Windows rules (the cross build through mingw-w64 unless OPTIONS
    choose the compiler); OPTIONS are further -D settings."""
    args = ["cmake", "-S", source, "-B", build_dir] + list(options)
    if win32:
        args.append("-DVERDALO_WIN32=ON")
        if not any(o.startswith("-DCMAKE_CXX_COMPILER=") for o in options):
            args.append("-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(source, "cmake", "mingw-w64.cmake"))
    run_step(args)
    run_step(["cmake", "--build", build_dir, "-j", str(jobs), "--target"] + list(targets))
