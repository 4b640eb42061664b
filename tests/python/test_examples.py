"""The example programs run and print what they claim."""

import pathlib
import runpy

import pytest

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"


def run_example(run_python, name):
    path = EXAMPLES / name
    if not path.exists():
        pytest.skip(f"{path} is not in this tree")
    return run_python(
        f"import runpy, sys\nsys.argv = [{str(path)!r}]\n"
        f"runpy.run_path({str(path)!r}, run_name='__main__')\n"
    )


def test_knapsack_example_picks_items_that_fit(run_python):
    result = run_example(run_python, "knapsack.py")
    assert result.returncode == 0, result.stderr
    assert result.stderr == ""
    lines = result.stdout.splitlines()
    # The search report comes first, from the solver itself.
    assert "------- Branch & Bound Solver -------" in lines
    assert "Problem Name: knapsack" in lines
    assert "Solution Status: Optimal" in lines

    example = runpy.run_path(str(EXAMPLES / "knapsack.py"))  # not as __main__
    items, capacity = example["ITEMS"], example["CAPACITY"]
    chosen = {}
    for name, _, _ in items:
        (line,) = [line for line in lines if line.startswith(f"{name} = ")]
        chosen[name] = float(line.split(" = ")[1])
    assert set(chosen.values()) <= {0.0, 1.0}
    weight = sum(w for name, _, w in items if chosen[name] == 1.0)
    value = sum(v for name, v, _ in items if chosen[name] == 1.0)
    assert 0 < weight <= capacity
    assert "Status: OPTIMAL" in lines
    assert f"Objective: {float(value)}" in lines


def test_readme_python_example_runs(run_python):
    readme = EXAMPLES.parent / "README.md"
    if not readme.exists():
        pytest.skip(f"{readme} is not in this tree")
    text = readme.read_text(encoding="utf-8")
    blocks = text.split("```python\n")[1:]
    assert blocks, "the README shows no Python example"
    code = blocks[0].split("```")[0]
    result = run_python(code)
    assert result.returncode == 0, result.stderr
    assert "Solution Status: Optimal" in result.stdout.splitlines()
    assert result.stdout.splitlines()[-1] == "True 14.0 [1.0, 0.0, 1.0]"
