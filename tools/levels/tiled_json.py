"""Writes JSON the way Tiled 1.8 saves a map, so that a map written by a script and the same
map saved again from Tiled differ only where something was changed."""

import json


def _scalar(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if v is None:
        return "null"
    if isinstance(v, float):
        if v == int(v) and abs(v) < 1e15:
            return str(int(v))
        return repr(v)
    if isinstance(v, int):
        return str(v)
    return json.dumps(v, ensure_ascii=False).replace("/", "\\/")


def _value(v, key_indent):
    if isinstance(v, dict):
        return _object(v, key_indent + 7)
    if isinstance(v, list):
        if v and all(isinstance(x, dict) for x in v):
            pad = " " * (key_indent + 7)
            return "[\n" + ", \n".join(pad + _object(x, key_indent + 7) for x in v) + "]"
        return "[" + ", ".join(_value(x, key_indent) for x in v) + "]"
    return _scalar(v)


def _object(d, indent):
    """An object whose brace stands at `indent`; its keys one further in."""
    pad = " " * (indent + 1)
    keys = sorted(d)
    body = ",\n".join(pad + _scalar(k) + ":" + _value(d[k], indent + 1) for k in keys)
    return "{\n" + body + "\n" + " " * indent + "}"


def dumps(doc):
    keys = sorted(doc)
    lines = [_scalar(k) + ":" + _value(doc[k], 1) for k in keys]
    return "{ " + ",\n ".join(lines) + "\n}"


def save(doc, path):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(doc))
