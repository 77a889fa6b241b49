#!/usr/bin/env python3
"""Tests of scripts/mutate and of the report reading of scripts/coverage, on
the small project in mutate_fixture/: one function, one branch tested."""

import importlib.machinery
import importlib.util
import json
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parent.parent
FIXTURE = Path(__file__).resolve().parent / "mutate_fixture"
SOURCE = "clamp/clamp.cpp"
# The function before the clamping was added: the change under test is the
# `if` line, which the fixture's test only takes one way.
BASE_SOURCE = '#include "clamp.h"\n\nint ClampToLimit(int value, int limit) {\n    return value;\n}\n'


def load(script):
    loader = importlib.machinery.SourceFileLoader(script, str(SCRIPTS / script))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(script, loader))
    loader.exec_module(module)
    return module


def git(tree, *args):
    return subprocess.run(["git", "-C", str(tree), "-c", "user.name=t", "-c", "user.email=t@t", *args],
                          check=True, text=True, stdout=subprocess.PIPE).stdout


class FixtureTree(unittest.TestCase):
    """A git work tree of the fixture whose last commit is BASE_SOURCE and
    whose uncommitted change is the fixture's clamp.cpp, plus `extra`."""

    extra = ""

    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="mutate-test-"))
        cls.tree = cls.folder / "tree"
        shutil.copytree(FIXTURE, cls.tree)
        changed = (cls.tree / SOURCE).read_text() + cls.extra
        (cls.tree / SOURCE).write_text(BASE_SOURCE)
        git(cls.tree, "init", "-q")
        git(cls.tree, "add", "-A")
        git(cls.tree, "commit", "-qm", "base")
        cls.base = git(cls.tree, "rev-parse", "HEAD").strip()
        (cls.tree / SOURCE).write_text(changed)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def mutate(self, *args):
        done = subprocess.run([str(SCRIPTS / "mutate"), "--scratch", str(self.folder / "scratch"), *args],
                              cwd=self.tree, text=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout.splitlines(), done.stderr.splitlines()


class MutateTest(FixtureTree):
    # A line whose only mutant cannot compile.
    extra = "static_assert(true);\n"

    def test_the_changed_lines_are_mutated_and_only_the_survivor_is_printed(self):
        before = (self.tree / SOURCE).read_bytes(), git(self.tree, "status", "--porcelain")
        out, err = self.mutate("--base", self.base)
        # `>` to `>=` survives: no test clamps a value equal to the limit.
        # Negating the condition is caught; `true` to `false` does not build.
        self.assertEqual(out, ["clamp/clamp.cpp:4: '>' -> '>='",
                               "mutants 3, caught 1, survived 1, not built 1"])
        self.assertTrue(any("if condition negated" in line and ": caught (" in line for line in err), err)
        self.assertTrue(any("'true' -> 'false': not built (" in line for line in err), err)
        # The caller's tree is only read.
        self.assertEqual(((self.tree / SOURCE).read_bytes(), git(self.tree, "status", "--porcelain")), before)

    def test_a_sample_is_the_same_for_the_same_seed(self):
        runs = [self.mutate("--max", "1", "--seed", "4", "clamp")[1] for _ in range(2)]
        # The mutant tried, without the seconds it took.
        tried = [[re.sub(r" \(\d+ s\)$", "", line) for line in err if line.startswith("mutate: [1/1]")]
                 for err in runs]
        self.assertEqual(len(tried[0]), 1, runs[0])
        self.assertEqual(tried[0], tried[1])

    def test_a_budget_of_no_seconds_tests_nothing(self):
        out, err = self.mutate("--base", self.base, "--seconds", "0")
        self.assertEqual(out, ["mutants 0, caught 0, survived 0, not built 0"])
        self.assertTrue(any("3 mutants not tested" in line for line in err), err)


class MutantKindsTest(unittest.TestCase):
    """Which mutants a line gets; C++ that is not an operator is left alone."""

    def mutants(self, code):
        finder = load("mutate").MutantFinder("a.cpp", code)
        return [(m.description, m.apply(code)) for m in finder.mutants({1})]

    def test_kinds(self):
        cases = [
            ("x = a < b;", [("'<' -> '<='", "x = a <= b;")]),
            ("x = a >= b;", [("'>=' -> '>'", "x = a > b;")]),
            ("x = a == b;", [("'==' -> '!='", "x = a != b;")]),
            ("x = a && b;", [("'&&' -> '||'", "x = a || b;")]),
            ("x = !a;", [("'!' dropped", "x = a;")]),
            ("x = a - b;", [("'-' -> '+'", "x = a + b;")]),
            ("x = a * b;", [("'*' -> '/'", "x = a / b;")]),
            ("x -= 2;", [("'-=' -> '+='", "x += 2;"), ("'2' -> '3'", "x -= 3;"), ("'2' -> '1'", "x -= 1;")]),
            ("x = 0u;", [("'0u' -> '1u'", "x = 1u;")]),
            ("return a > b;", [("returned value inverted", "return !(a > b);"), ("'>' -> '>='", "return a >= b;")]),
            ("x = true;", [("'true' -> 'false'", "x = false;")]),
            ("{ o.Update(a, b); }", [("call 'o.Update(...)' removed", "{               ; }")]),
            ("if (a) f();", [("if condition negated (branches swapped)", "if (!(a)) f();"),
                             ("call 'f(...)' removed", "if (a)    ;")]),
            ("x = c ? a : g(b);", [("'?:' branches swapped", "x = c ? g(b) : a;")]),
        ]
        for code, expected in cases:
            with self.subTest(code=code):
                self.assertEqual(sorted(self.mutants(code)), sorted(expected))

    def test_what_is_not_an_operator_is_left_alone(self):
        for code in ("std::vector<std::pair<int, int>> v;", "const Node* node = nullptr;",
                     "x = -y;", "auto&& item = f;", "s = \"a < b && !c\";", "// a < b",
                     "#include <vector>", "x = 1.5;"):
            with self.subTest(code=code):
                self.assertEqual(self.mutants(code), [])


class TestProgramTest(unittest.TestCase):
    """How the tests CTest lists with one executable are run for a mutant."""

    def test_discovered_cases_share_one_process_and_a_filtered_test_runs_as_given(self):
        program = load("mutate").TestProgram("/b/t")
        program.add("A.One", ["/b/t", "--gtest_filter=A.One"], {})
        program.add("A.Two", ["/b/t", "--gtest_filter=A.Two"], {})
        self.assertTrue(program.gtest)
        self.assertEqual(program.commands, [])
        # A test of part of the executable (the rest may need mpiexec):
        # running the whole executable instead would fail without a mutant.
        for pattern in ("B.*", "B.One:C.Two", "B.?ne", "-B.One"):
            with self.subTest(pattern=pattern):
                program = load("mutate").TestProgram("/b/t")
                program.add("part", ["/b/t", "--gtest_filter=" + pattern], {})
                self.assertFalse(program.gtest)
                self.assertEqual(program.commands, [["/b/t", "--gtest_filter=" + pattern]])


class CoverageReportTest(FixtureTree):
    """The fixture built with --coverage, its test run and gcovr's report read."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        build = cls.folder / "build"
        subprocess.run(["cmake", "-S", str(cls.tree), "-B", str(build), "-G", "Ninja",
                        "-DCMAKE_CXX_FLAGS=--coverage -O0", "-DCMAKE_EXE_LINKER_FLAGS=--coverage"],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", str(build)], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([str(build / "clamp/clamp_tests")], check=True, stdout=subprocess.DEVNULL)
        report = build / "coverage.json"
        subprocess.run(["gcovr", "--root", str(cls.tree), "--object-directory", str(build),
                        "--exclude-throw-branches", "--exclude-unreachable-branches", "--json", str(report)],
                       cwd=cls.tree, check=True, stdout=subprocess.DEVNULL)
        cls.report = json.loads(report.read_text())
        cls.coverage = load("coverage")

    def test_per_folder_shares_leave_out_test_code(self):
        figures = self.coverage.folder_figures(self.report)
        self.assertEqual(sorted(figures), ["clamp"])
        lines_run, lines, taken, branches = figures["clamp"]
        # `return value;` never runs; of the `if`, only the way above the limit.
        self.assertEqual((lines - lines_run, branches, taken), (1, 2, 1))

    def test_untaken_branches_of_the_given_paths_only(self):
        self.assertEqual(self.coverage.untaken_branches(self.report, ["clamp"]),
                         ["clamp/clamp.cpp:4: 1 of 2 branches not taken"])
        self.assertEqual(self.coverage.untaken_branches(self.report, ["elsewhere"]), [])


if __name__ == "__main__":
    unittest.main()
