#!/usr/bin/env python3
"""Writes the type stub of the qxmaterial module, qxmaterial.pyi, from the module itself:
the signatures pybind11 puts at the head of every docstring and the docstrings after them.

    PYTHONPATH=build/python /usr/bin/python3 python/stubs/make-stub.py > python/stubs/qxmaterial.pyi
"""

import ast
import inspect
import re
import sys

import qxmaterial

SIGNATURE = re.compile(r"^(?:\d+\. )?(\w*)\((.*)\)(?: -> (.+))?$")
HEADER = '''"""{doc}"""
# Made by make-stub.py from the module; run it again when the module changes.

import os
import typing
from typing import Any, Callable, Dict, Iterable, Iterator, List, Optional, Sequence, Tuple, Union

import numpy

__version__: str
'''


def overloads(doc):
    """The (signature, text) pairs of a pybind11 docstring, one per overload."""
    lines = (doc or "").splitlines()
    if len(lines) > 1 and lines[1] == "Overloaded function.":
        lines = lines[2:]
    found, text = [], []
    for line in lines:
        match = SIGNATURE.match(line)
        if match and (not found or line.startswith(f"{len(found) + 1}. ")):
            if found:
                found[-1] = (found[-1][0], "\n".join(text).strip())
            found.append((match, ""))
            text = []
        else:
            text.append(line)
    if found:
        found[-1] = (found[-1][0], "\n".join(text).strip())
    return found


def split_parameters(text):
    """The parameters of a signature, split at the commas outside brackets."""
    parts, depth, current = [], 0, ""
    for char in text:
        depth += char in "[(" and 1 or char in "])" and -1 or 0
        if char == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += char
    return parts + [current.strip()] if current.strip() else parts


def local(annotation):
    return annotation.replace("qxmaterial.", "")


def parameter(text, first_of_method):
    name, _, rest = text.partition(":")
    if first_of_method and name == "self":
        return "self"
    if not rest:
        return text
    annotation, _, default = rest.partition(" = ")
    if default:
        try:
            ast.literal_eval(default)
        except (ValueError, SyntaxError):
            default = "..."
        return f"{name}: {local(annotation.strip())} = {default}"
    return f"{name}: {local(annotation.strip())}"


def docstring(text, indent):
    if not text:
        return ""
    text = text.replace("\\", "\\\\").replace('"""', '\\"\\"\\"')
    return f'{indent}"""{text}"""\n'


def functions(name, obj, indent, method):
    out, found = "", overloads(getattr(obj, "__doc__", None))
    for match, text in found:
        params = split_parameters(match[2])
        params = [parameter(p, method and i == 0) for i, p in enumerate(params)]
        if method and not params:
            params = ["self"]
        if len(found) > 1:
            out += f"{indent}@typing.overload\n"
        returns = local(match[3] or "None")
        body = docstring(text, indent + "    ")
        out += f"{indent}def {name}({', '.join(params)}) -> {returns}:\n{body}{indent}    ...\n"
    return out


def prop(name, value, indent):
    found = overloads(value.fget.__doc__) if value.fget else []
    returns = local(found[0][0][3]) if found and found[0][0][3] else "Any"
    # pybind11 keeps a property's text on the property, its signature on the getter.
    text = value.__doc__ or ""
    if SIGNATURE.match(text.split("\n")[0]):
        text = overloads(text)[0][1]
    out = f"{indent}@property\n{indent}def {name}(self) -> {returns}:\n"
    out += f"{docstring(text, indent + '    ')}{indent}    ...\n"
    if value.fset:
        out += (f"{indent}@{name}.setter\n"
                f"{indent}def {name}(self, value: {returns}) -> None: ...\n")
    return out


def klass(name, cls):
    if issubclass(cls, BaseException):
        base = cls.__bases__[0].__name__
        return f"class {name}({base}):\n{docstring(cls.__doc__, '    ')}    ...\n"
    out = f"class {name}:\n{docstring(cls.__doc__, '    ')}"
    for member in getattr(cls, "__members__", {}):
        out += f"    {member}: typing.ClassVar[{name}]\n"
    if hasattr(cls, "__members__"):
        out += f"    __members__: typing.ClassVar[Dict[str, {name}]]\n"
    for member, value in vars(cls).items():
        if member in ("__doc__", "__members__") or member.startswith(f"_{name}__"):
            continue
        if isinstance(value, property):
            out += prop(member, value, "    ")
        elif callable(value) and getattr(value, "__doc__", None):
            out += functions(member, value, "    ", method=not isinstance(value, staticmethod))
    return out


def stub():
    out = HEADER.format(doc=qxmaterial.__doc__)
    for name, value in vars(qxmaterial).items():
        if name.startswith("__"):
            continue
        if inspect.isclass(value):
            out += "\n\n" + klass(name, value)
        elif callable(value):
            out += "\n\n" + functions(name, value, "", method=False)
    ast.parse(out)
    return out


if __name__ == "__main__":
    sys.stdout.write(stub())
