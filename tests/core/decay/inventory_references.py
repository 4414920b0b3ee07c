#!/usr/bin/env python3
"""Expected values of the decay inventory and air kerma tests, computed apart from the program.

Exact decimal arithmetic (50 digits) on the stored values of the demonstration decay data: the
single-precision half-lives and the atomic masses and air kerma-rate constants as
`kamdata nuclide NAME --format json` prints them; N_A = 6.02214076e23 /mol exactly; a year of
365.25 days. Prints the values the tests hold.

Usage: inventory_references.py
"""
import struct
from decimal import Decimal, getcontext

getcontext().prec = 50
LN2 = Decimal(2).ln()
AVOGADRO = Decimal("6.02214076e23")
SECONDS = {"y": Decimal(36525) * 864, "d": Decimal(86400), "h": Decimal(3600)}


def single(text):
    """The 32-bit float a stored half-life is, exactly."""
    return Decimal(struct.unpack("f", struct.pack("f", float(text)))[0])


# name: (half-life, unit, atomic mass g/mol, air kerma-rate constant Gy m2 / (Bq s))
RECORDS = {
    "Cs-137": ("30.1671", "y", "136.90709", "0"),
    "Am-241": ("432.6", "y", "241.0568", "4.555e-18"),
    "U-238": ("4468000000", "y", "238.0508", "0"),
    "Co-60": ("5.2713", "y", "59.93382", "8.513e-17"),
    "I-131": ("8.0252", "d", "130.90612", "1.397e-17"),
}


def decay_constant(name):
    half_life, unit, _, _ = RECORDS[name]
    return LN2 / (single(half_life) * SECONDS[unit])


def atoms_of_mass(name, grams):
    return Decimal(grams) / Decimal(RECORDS[name][2]) * AVOGADRO


def show(label, value):
    print(f"{label}: {value:.17e}")


# Mass and atoms given: atoms and activity at time 0.
for name, grams in [("Cs-137", "1"), ("Am-241", "0.000001"), ("U-238", "1000")]:
    atoms = atoms_of_mass(name, grams)
    show(f"{name}={grams}g atoms", atoms)
    show(f"{name}={grams}g activity_bq", atoms * decay_constant(name))
show("Am-241=2.5uCi atoms", Decimal(92500) / decay_constant("Am-241"))
show("U-238=1e20atoms activity_bq", Decimal("1e20") * decay_constant("U-238"))
show("Co-60=0.5mol atoms", Decimal("0.5") * AVOGADRO)
show("Co-60=0.5mol activity_bq", Decimal("0.5") * AVOGADRO * decay_constant("Co-60"))
# Mass of 1 MBq of Co-60, and after 10 years.
atoms = Decimal(10**6) / decay_constant("Co-60")
show("Co-60=1MBq mass_g", atoms * Decimal(RECORDS["Co-60"][2]) / AVOGADRO)
ten_years = 10 * SECONDS["y"]
show("Co-60=1MBq mass_g at 10 y",
     atoms * (-decay_constant("Co-60") * ten_years).exp() * Decimal(RECORDS["Co-60"][2]) / AVOGADRO)

# Air kerma rate of a point source: Gamma * A * 3600 / D^2, Gy/h.
def kerma(name, activity_bq, metres):
    return Decimal(RECORDS[name][3]) * activity_bq * 3600 / (Decimal(metres) ** 2)

show("Co-60=1GBq at 1 m, 0 s, Gy/h", kerma("Co-60", Decimal(10**9), "1"))
a = Decimal(10**9) * (-decay_constant("Co-60") * ten_years).exp()
show("Co-60=1GBq at 2.5 m, 10 y, Gy/h", kerma("Co-60", a, "2.5"))
a = Decimal(37 * 10**6) * (-decay_constant("I-131") * 8 * SECONDS["d"]).exp()
show("I-131=1mCi at 0.3 m, 8 d, Gy/h", kerma("I-131", a, "0.3"))

# Decay correction backwards: A(to) = A(from) exp(lambda (from - to)).
# I-131 measured 1000 Bq on 2024-03-01T12:00, back to 2024-02-20T00:00 (10.5 days, leap year).
show("I-131=1000 back 10.5 d", Decimal(1000) * (decay_constant("I-131") * Decimal("10.5") * SECONDS["d"]).exp())
# Co-60 1 MBq on 2025-01-01 back to 2020-01-01: 1827 days (2020 and 2024 leap).
show("Co-60=1MBq back 1827 d", Decimal(10**6) * (decay_constant("Co-60") * 1827 * SECONDS["d"]).exp())
