#!/usr/bin/env python3
"""Reference values for the decay calculator tests, computed at high precision with mpmath.

Two independent methods, which must agree: the classic Bateman sum over every path (for chains
whose paths have distinct decay constants) and the matrix exponential of the whole chain with
one counter of decays per member. The half-lives and branching fractions are the stored
single-precision values, read from `kamdata nuclide NAME --format json` (9 significant digits
give a 32-bit float back exactly); the made-up chain is defined here and in the test alike.

Usage: decay_references.py PATH/TO/kamdata > DecayReferenceValues.h
"""
import json
import struct
import subprocess
import sys

import mpmath as mp

mp.mp.dps = 120
LN2 = mp.log(2)
SECONDS = {"y": mp.mpf(36525) * 864, "d": mp.mpf(86400), "h": mp.mpf(3600), "m": mp.mpf(60),
           "s": mp.mpf(1), "ms": mp.mpf(1) / 1000, "µs": mp.mpf(1) / 10**6}


def single(value):
    """The 32-bit float a stored value is, exactly."""
    return mp.mpf(struct.unpack("f", struct.pack("f", float(value)))[0])


class Chain:
    def __init__(self):
        self.names = []        # members in discovery order
        self.half_life = {}    # name -> seconds (None when stable)
        self.branches = {}     # name -> [(daughter, fraction)]

    def add(self, name, half_life_s, branches):
        self.names.append(name)
        self.half_life[name] = half_life_s
        self.branches[name] = branches

    def decay_constant(self, name):
        t = self.half_life[name]
        return mp.mpf(0) if t is None else LN2 / t


def chain_from_kamdata(kamdata, root):
    chain, pending = Chain(), [root]
    while pending:
        name = pending.pop(0)
        stable = name.startswith("stable:")
        name = name.removeprefix("stable:")
        if name in chain.half_life:
            continue
        if stable:
            chain.add(name, None, [])
            continue
        r = json.loads(subprocess.check_output([kamdata, "nuclide", name, "--format", "json"]))
        seconds = single(r["half_life"]) * SECONDS[r["time_unit"]]
        branches = [(d["name"], single(d["yield"])) for d in r["daughters"]]
        branches += [(s["name"], single(s["yield"])) for s in r["stable"]]
        chain.add(name, seconds, branches)
        pending += [d["name"] for d in r["daughters"]]
        pending += ["stable:" + s["name"] for s in r["stable"]]
    return chain


def made_up_chain():
    """Two equal and two nearly equal half-lives (sixth digit), a branch and a shared product."""
    day, hour = SECONDS["d"], SECONDS["h"]
    chain = Chain()
    chain.add("Xe-200", single(10) * day, [("Cs-200", single(1))])
    chain.add("Cs-200", single(10) * day, [("Ba-200", single(0.75)), ("Hg-200", single(0.25))])
    chain.add("Ba-200", single(2) * hour, [("La-200", single(1))])
    chain.add("La-200", single(2.00001) * hour, [("Hg-200", single(1))])
    chain.add("Hg-200", None, [])
    return chain


def by_matrix(chain, root, seconds):
    """exp(M t) of the chain plus one decay counter per radioactive member."""
    names = chain.names
    n = len(names)
    m = mp.zeros(2 * n)
    for i, name in enumerate(names):
        lam = chain.decay_constant(name)
        m[i, i] = -lam
        m[n + i, i] = lam
        for daughter, fraction in chain.branches[name]:
            m[names.index(daughter), i] += fraction * lam
    e = mp.expm(m * seconds)
    r = names.index(root)
    n0 = 1 / chain.decay_constant(root)
    return {name: (e[i, r] * n0, e[n + i, r] * n0) for i, name in enumerate(names)}


def paths(chain, start):
    stack = [([start], mp.mpf(1))]
    while stack:
        path, weight = stack.pop()
        yield path, weight
        for daughter, fraction in chain.branches[path[-1]]:
            stack.append((path + [daughter], weight * fraction))


def bateman(lambdas, seconds):
    """prod(lambda[:-1]) * sum_j exp(-lambda_j t) / prod_{i != j} (lambda_i - lambda_j)."""
    total = mp.mpf(0)
    for j, lj in enumerate(lambdas):
        term = mp.exp(-lj * seconds)
        for i, li in enumerate(lambdas):
            if i != j:
                term /= li - lj
        total += term
    return total * mp.fprod(lambdas[:-1])


def by_bateman(chain, root, seconds):
    result = {name: [mp.mpf(0), mp.mpf(0)] for name in chain.names}
    n0 = 1 / chain.decay_constant(root)
    for path, weight in paths(chain, root):
        lambdas = [chain.decay_constant(name) for name in path]
        result[path[-1]][0] += n0 * weight * bateman(lambdas, seconds)
        if lambdas[-1] != 0:  # the decays of a member fill a stable counter behind it
            result[path[-1]][1] += n0 * weight * bateman(lambdas + [mp.mpf(0)], seconds)
    return result


def agree(a, b, scale):
    return abs(a - b) <= mp.mpf(10) ** -40 * scale + mp.mpf(10) ** -60 * abs(a)


def references(chain, root, seconds, use_bateman):
    values = by_matrix(chain, root, seconds)
    if use_bateman:
        other = by_bateman(chain, root, seconds)
        n0 = 1 / chain.decay_constant(root)
        for name in chain.names:
            for k in range(2):
                if not agree(values[name][k], other[name][k], n0 * (1 + seconds)):
                    sys.exit(f"methods disagree: {root} {seconds} {name} {k}")
    return values


def number(value):
    """17 significant digits; 0 below the smallest normal double."""
    return "0.0" if abs(value) < mp.mpf("2.2250738585072014e-308") else mp.nstr(value, 17)


def emit(case, chain, root, time_text, seconds, use_bateman):
    values = references(chain, root, seconds, use_bateman)
    for name in chain.names:
        atoms, decays = values[name]
        activity = atoms * chain.decay_constant(name)
        print(f'    {{"{case}", "{root}", "{time_text}", {mp.nstr(seconds, 20)}, "{name}", '
              f'{number(atoms)}, {number(activity)}, {number(decays)}}},')


def main():
    kamdata = sys.argv[1]
    y, d, h = SECONDS["y"], SECONDS["d"], SECONDS["h"]
    demo = [("Cs-137", [("1 h", h), ("1 d", d), ("30 d", 30 * d)]),
            ("Ra-226", [("30 d", 30 * d), ("100 y", 100 * y)]),
            ("Mo-99", [("6 h", 6 * h), ("1 d", d), ("10 d", 10 * d)]),
            ("U-238", [("1 us", mp.mpf(1) / 10**6), ("1e3 y", 1000 * y), ("1e6 y", 10**6 * y),
                       ("1e9 y", 10**9 * y), ("1e10 y", 10**10 * y)])]
    print("#pragma once\n")
    print("// Generated by decay_references.py from the demonstration decay data; do not edit.")
    print("// Activities of 1 Bq at time 0 for the root.\n")
    print("namespace kam::decay_references {\n")
    print("struct Reference {\n    const char* Case;\n    const char* Root;\n"
          "    const char* Time;\n    double Seconds;\n    const char* Member;\n"
          "    double Atoms;\n    double ActivityBq;\n    double Decays;\n};\n")
    print("inline constexpr Reference DemoChains[] = {")
    for root, times in demo:
        chain = chain_from_kamdata(kamdata, root)
        for text, seconds in times:
            emit(root, chain, root, text, seconds, True)
    print("};\n")
    print("inline constexpr Reference MadeUpChain[] = {")
    chain = made_up_chain()
    for text, seconds in [("1 us", mp.mpf(1) / 10**6), ("1 h", h), ("1 d", d), ("30 d", 30 * d),
                          ("1 y", y), ("1e10 y", 10**10 * y)]:
        emit("made-up", chain, "Xe-200", text, seconds, False)
    print("};\n")
    print("} // namespace kam::decay_references")


if __name__ == "__main__":
    main()
