"""The type stub editors complete names from, and the docstrings: every public name of the
module is in the stub and every name of the stub in the module, each with its text."""

import ast
import importlib.util
import inspect
import pathlib

import qxmaterial

SOURCE_STUBS = pathlib.Path(__file__).resolve().parents[1] / "stubs"


def load_stub_maker():
    spec = importlib.util.spec_from_file_location("make_stub", SOURCE_STUBS / "make-stub.py")
    maker = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(maker)
    return maker


def public(names):
    return {n for n in names if not n.startswith("_") or n == "__version__"}


def members(cls):
    """The names a class defines (its enum members among them), without the private ones."""
    return public(vars(cls)) | public(getattr(cls, "__members__", {}))


def stub_tree():
    """The stub beside the module, as it is installed (the source's in a source tree)."""
    beside = pathlib.Path(qxmaterial.__file__).with_name("qxmaterial.pyi")
    stub = beside if beside.is_file() else SOURCE_STUBS / "qxmaterial.pyi"
    return ast.parse(stub.read_text())


def stub_names(tree):
    names, classes = set(), {}
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
        if isinstance(node, ast.ClassDef):
            classes[node.name] = public(
                n.name if isinstance(n, ast.FunctionDef) else n.target.id
                for n in node.body if isinstance(n, (ast.FunctionDef, ast.AnnAssign)))
    return public(names), classes


def test_the_stub_names_what_the_module_holds():
    names, classes = stub_names(stub_tree())
    assert names == public(vars(qxmaterial))
    for name, value in vars(qxmaterial).items():
        if inspect.isclass(value) and not issubclass(value, BaseException) and name in names:
            assert classes[name] == members(value), name


def undocumented():
    overloads = load_stub_maker().overloads
    missing = []

    def check(where, obj):
        if isinstance(obj, property):
            text = obj.__doc__ or ""
            documented = text and not load_stub_maker().SIGNATURE.match(text.splitlines()[0])
        elif inspect.isclass(obj):
            documented = bool((obj.__doc__ or "").strip())
        else:
            found = overloads(obj.__doc__)
            documented = bool(found) and all(text for _, text in found)
        if not documented:
            missing.append(where)

    for name in public(vars(qxmaterial)) - {"__version__"}:
        value = getattr(qxmaterial, name)
        check(name, value)
        if not inspect.isclass(value) or issubclass(value, BaseException):
            continue
        for member, attribute in vars(value).items():
            # A constructor of the module's own (pybind11's enum takes its number).
            constructor = (member == "__init__" and not hasattr(value, "__members__")
                           and overloads(attribute.__doc__))
            if constructor or member in public([member]) and (
                    isinstance(attribute, property) or callable(attribute)):
                check(f"{name}.{member}", attribute)
    return sorted(missing)


def test_every_public_name_has_a_docstring():
    assert undocumented() == []

