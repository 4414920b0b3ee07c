#!/usr/bin/env python3
"""Reads every machine-readable output of kamdata on the demonstration data the way a script
does (json and csv modules) and checks what a script relies on: it parses, every CSV header of
a quantity names its unit, and no stored single-precision value is printed with float noise
(1.30000002e-08 for the 1.3e-08 the file was written from)."""
import csv
import io
import json
import os
import re
import struct
import subprocess
import sys
import zlib

KAMDATA = sys.argv[1]
DOSE_DATA = ["--data", sys.argv[2]]     # the demonstration dose data
DECAY_DATA = ["--decay", sys.argv[3]]   # the demonstration decay data
# The README's example list of a mixture, as the radionuclides page saves one.
EXAMPLE_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                            "examples", "mixture.csv")

# Outputs of stored values are checked for noise; computed values (doses per content,
# particles per decay) may lie near a short decimal number by chance and are only parsed.
COMMANDS = [
    ["dose", "Cs-137", "--unit", "mSv/kBq"] + DOSE_DATA,
    ["bioassay", "Cs-137", "--route", "ingestion", "--material", "0"] + DOSE_DATA,
    ["table", "materials", "Cs-137", "--organs", "--unit", "mSv/kBq"] + DOSE_DATA,
    ["table", "radon", "--organs"] + DOSE_DATA,
    ["table", "radon", "--display", "2", "--organs"] + DOSE_DATA,
    ["table", "radionuclides", "Cs-137,inhalation,0,5", "Sr-90,ingestion,0"] + DOSE_DATA,
    ["table", "radionuclides", "Cs-137,inhalation,0,5,1000", "Sr-90,ingestion,0,,2000", "--intakes",
     "--unit", "mSv/kBq"] + DOSE_DATA,
    ["table", "radionuclides", "--list", EXAMPLE_LIST, "--intakes"] + DOSE_DATA,
    ["table", "bioassay", "Cs-137", "--route", "ingestion", "--display", "content-per-intake"]
    + DOSE_DATA,
    ["table", "bioassay", "Cs-137", "--route", "ingestion"] + DOSE_DATA,
    ["table", "spectrum", "Cs-137"] + DECAY_DATA,
    ["monitoring", "Cs-137", "--route", "ingestion", "--material", "0", "--limit",
     "whole-body=50,urine=1", "--dose-unit", "mSv"] + DOSE_DATA,
    ["spectrum", "Cs-137"] + DECAY_DATA,
]
JSON_ONLY = [["nuclide", "Cs-137"] + DECAY_DATA, ["radon", "--display", "1"] + DOSE_DATA]

# Header fields that hold no quantity, or name their unit in another way.
NOT_QUANTITIES = {"route", "material_index", "material", "amad_index", "amad_um", "kind", "type",
                  "code", "energy_mev", "energy_to_mev", "value", "particles_per_decay", "time_days",
                  "Material", "Dose Coefficients hT(50)", "Element", "Radionuclide",
                  "Route of Intake", "Sex", "№", "", "Compartment", "Measured", "Meets"}

failures = []


def run(args):
    done = subprocess.run([KAMDATA] + args, capture_output=True, text=True)
    if done.returncode != 0:
        failures.append(f"{' '.join(args)}: exit {done.returncode}: {done.stderr.strip()}")
    return done.stdout


def significant_digits(text):
    mantissa = re.split("[eE]", text)[0].replace("-", "").replace(".", "").lstrip("0")
    return len(mantissa.rstrip("0"))


def is_float_noise(text):
    """A single-precision value of a few digits printed through its widened double: the text
    lies within single precision (but not within double precision) of a short decimal number
    and has many more digits than it."""
    value = float(text)
    if value == 0 or significant_digits(text) < 9:
        return False
    single = struct.unpack("f", struct.pack("f", value))[0]
    for digits in range(1, 7):
        short = float("%.*g" % (digits, single))
        if struct.unpack("f", struct.pack("f", short))[0] == single:
            return 1e-12 < abs(value - short) / abs(short) < 1e-6
    return False


def numbers(node):
    if isinstance(node, dict):
        for child in node.values():
            yield from numbers(child)
    elif isinstance(node, list):
        for child in node:
            yield from numbers(child)
    elif isinstance(node, float):
        yield node


def computed(args):
    return args[:2] == ["table", "bioassay"] and "content-per-intake" not in args or \
        args[0] in ("spectrum", "monitoring")


def check_json(args):
    text = run(args + ["--format", "json"])
    try:
        json.loads(text)
    except ValueError as error:
        failures.append(f"{' '.join(args)} json: {error}")
        return
    for token in re.findall(r"(?<=[:\[,])-?\d[\d.]*(?:[eE][-+]?\d+)?(?=[,\]}])", text):
        if not computed(args) and is_float_noise(token):
            failures.append(f"{' '.join(args)} json: float noise {token}")
            return


def check_csv(args):
    rows = list(csv.reader(io.StringIO(run(args + ["--format", "csv"]))))
    if not rows:
        failures.append(f"{' '.join(args)} csv: empty")
        return
    for name in rows[0]:
        if name not in NOT_QUANTITIES and ", " not in name and ": " not in name:
            failures.append(f"{' '.join(args)} csv: header '{name}' names no unit")
    for row in rows[1:]:
        for field in row:
            if not computed(args) and re.fullmatch(r"-?\d[\d.]*(?:[eE][-+]?\d+)?", field) \
                    and is_float_noise(field):
                failures.append(f"{' '.join(args)} csv: float noise {field}")
                return


def check_spectrum_sources(args):
    """Every decay data file a spectrum is read from is named, with its size and checksum."""
    source = json.loads(run(args + ["--format", "json"]))["source"]
    named = {entry["name"]: entry for entry in source["files"]}
    folder = DECAY_DATA[1]
    for name in ["Index.rnx", "Spectra.rnx", "Beta.rnx", "AugerCK.rnx", "Neutrons.rnx"]:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        entry = named.get(name)
        if entry is None:
            failures.append(f"{' '.join(args)}: source names no {name}")
            continue
        with open(path, "rb") as file:
            data = file.read()
        if entry["bytes"] != len(data) or entry["checksum"] != "0x%08X" % zlib.adler32(data):
            failures.append(f"{' '.join(args)}: {name} is not described by {entry}")


def check_tsv(args, same_as_csv):
    """tsv and table name one tab-separated format; where a command's tsv is its CSV with tabs,
    both hold the same fields."""
    tsv = run(args + ["--format", "tsv"])
    if tsv != run(args + ["--format", "table"]):
        failures.append(f"{' '.join(args)}: tsv and table differ")
    if "\t" not in tsv:
        failures.append(f"{' '.join(args)} tsv: no tab")
    if same_as_csv:
        rows = list(csv.reader(io.StringIO(run(args + ["--format", "csv"]))))
        if [line.split("\t") for line in tsv.splitlines()] != rows:
            failures.append(f"{' '.join(args)}: tsv and csv hold different fields")


assert is_float_noise("1.30000002e-08") and is_float_noise("0.0130000002682209")
assert not is_float_noise("1.3e-08") and not is_float_noise("0.9440000000000002")
assert not is_float_noise("3666.666568888889")
for command in COMMANDS:
    check_json(command)
    check_csv(command)
for command in JSON_ONLY:
    check_json(command)
for command in COMMANDS + JSON_ONLY + [["chain", "Cs-137"] + DECAY_DATA,
                                       ["table", "fractions", "Cs-137"] + DECAY_DATA,
                                       ["decay", "Cs-137", "--time", "1d"] + DECAY_DATA]:
    check_tsv(command, command[0] in ("bioassay", "spectrum"))
for command in COMMANDS:
    if "spectrum" in command[:2]:
        check_spectrum_sources(command)
print("\n".join(failures) if failures else "every output parses, names its units, and has no float noise")
sys.exit(1 if failures else 0)
