#!/usr/bin/env python3
"""The layer check itself: it refuses a planted back-edge, naming the line, and lets a clean
tree and the real one pass.

Usage: check_layers_test.py SOURCE_DIR
"""
import pathlib
import subprocess
import sys
import unittest

SOURCE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
CHECK = SOURCE / "tools" / "check-layers.py"
FIXTURES = SOURCE / "tests" / "fixtures" / "layers"


def run_check(root):
    return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_a_planted_back_edge_fails_and_names_its_line(self):
        result = run_check(FIXTURES / "planted")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn('base/Value.cpp:3: #include "top/Screen.h"', result.stdout)
        self.assertIn("base may not use top", result.stdout)
        # The include that runs downwards is not a fault.
        self.assertNotIn("Screen.h:", result.stdout)

    def test_a_clean_tree_passes(self):
        result = run_check(FIXTURES / "clean")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_the_real_tree_passes(self):
        result = run_check(SOURCE)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
