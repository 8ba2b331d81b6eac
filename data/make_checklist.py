#!/usr/bin/env python3
"""Writes data/sample.csv, the sample database's checklist.

Every player is fictional: names are put together from invented syllables.
The output is fixed by the seed, so running this again gives the same file.

The checklist is sized and shaped for the program: about 3,600 players in
the name index and 7,200 cards (loading then fills the 27-step progress bar),
the real sets of each year 1981-1991, every 3-letter name prefix under 200
players, and each set of a year under 200 cards. It also holds the cases the
screens have to show: a prefix with one player and prefixes with many, a
set of a year with 16 players (short list) and one with 17 (scrolling list),
names longer than the 24 columns of a list line, accented letters, a name
with a blank, and players with two cards in one set (the earlier is kept).

Rows are written in the order `rookdb dump` prints them, with plain card
numbers, so a dump of the built database reproduces this file exactly.

Usage: python3 data/make_checklist.py [OUTPUT]   (default data/sample.csv)
"""

import random
import sys
from collections import Counter
from pathlib import Path

SEED = 19811991

SET_NAMES = {
    1: "Bowman", 2: "Donruss", 3: "Donruss Rookies", 4: "Fleer",
    5: "Fleer Update", 6: "Leaf", 7: "Score", 8: "Score Traded", 9: "Topps",
    10: "Topps Traded", 11: "Upper Deck", 12: "Upper Deck Ext.",
}
INDEX_SETS = (2, 3, 4, 5)  # the sets the name search knows

# The sets issued each year.
SETS_BY_YEAR = {
    1981: (2, 4, 9, 10), 1982: (2, 4, 9, 10), 1983: (2, 4, 9, 10),
    1984: (2, 4, 5, 9, 10), 1985: (2, 4, 5, 9, 10),
    1986: (2, 3, 4, 5, 9, 10), 1987: (2, 3, 4, 5, 9, 10),
    1988: (2, 3, 4, 5, 7, 8, 9, 10),
    1989: (1, 2, 3, 4, 5, 7, 8, 9, 10, 11),
    1990: (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11),
    1991: (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12),
}

# Card numbers of each set: (first, last).
NUMBER_RANGE = {
    1: (1, 704), 2: (1, 660), 3: (1, 56), 4: (1, 660), 5: (1, 132),
    6: (1, 528), 7: (1, 660), 8: (1, 110), 9: (1, 792), 10: (1, 132),
    11: (1, 800), 12: (701, 800),
}

# How likely a set is to hold a given rookie: base sets more than the
# traded, update and rookie sets.
WEIGHT = {1: 0.8, 2: 0.85, 3: 0.15, 4: 0.85, 5: 0.5, 6: 0.6, 7: 0.9, 8: 0.35,
          9: 1.0, 10: 0.45, 11: 0.9, 12: 0.0}

# Sets of one year with a fixed number of players.
FIXED_COUNTS = {(1991, 12): 16, (1990, 6): 17}

# New players of each year: fewer in the early years, which had fewer sets.
PLAYERS_PER_YEAR = {1981: 290, 1982: 300, 1983: 300, 1984: 330, 1985: 340, 1986: 360,
                    1987: 380, 1988: 420, 1989: 440, 1990: 450, 1991: 460}
INDEXED_SHARE = 0.82
EXTRA_CARDS = 0.78   # expected further cards of a player in his year
SECOND_YEAR = 18     # players with two cards in one set, a year apart

ONSETS = [
    "Abr", "Adel", "Alv", "Amb", "Ard", "Arn", "Bal", "Barv", "Bel", "Bix",
    "Bor", "Brax", "Brel", "Cad", "Calv", "Cor", "Crev", "Dal", "Darv", "Del",
    "Dov", "Drom", "Ebb", "Elv", "Esk", "Fal", "Farn", "Fen", "Frel", "Gal",
    "Garv", "Gil", "Grod", "Hal", "Harv", "Hol", "Ing", "Isk", "Jad", "Jarv",
    "Kal", "Karv", "Kel", "Krom", "Lam", "Larv", "Lind", "Lov", "Mal", "Marv",
    "Mel", "Mord", "Nal", "Nev", "Norv", "Oak", "Olv", "Orm", "Pal", "Parv",
    "Pel", "Prox", "Quar", "Rab", "Ralv", "Rel", "Rosv", "Sal", "Sarv", "Sel",
    "Stav", "Tal", "Tarv", "Tel", "Trov", "Ulv", "Umb", "Val", "Varn", "Vel",
    "Wal", "Warv", "Wel", "Xand", "Yarb", "Zal", "Zarv", "Zel",
]
MIDDLES = ["a", "e", "i", "o", "u", "an", "en", "in", "or", "er", "al", "el", "ar", "is"]
CODAS = [
    "bek", "dane", "dorf", "ell", "enko", "ess", "ford", "gard", "holt", "ick",
    "ine", "ley", "lund", "mont", "nik", "ovar", "quist", "rell", "rick", "sen",
    "ski", "stad", "strom", "ton", "vane", "ville", "wick", "zek",
]
FIRST_ONSETS = ["Ad", "Al", "Bren", "Cal", "Dar", "Del", "Ed", "El", "Fen", "Gar",
                "Hal", "Jar", "Kel", "Lar", "Mar", "Nel", "Or", "Per", "Quin", "Ral",
                "Sal", "Tal", "Ul", "Var", "Wen", "Yor", "Zan"]
FIRST_CODAS = ["o", "an", "en", "ek", "is", "on", "ard", "ric", "ton", "ven", "wyn", "iel"]

# Players written in by hand: the cases the screens must show.
SPECIAL = [
    # A 3-letter prefix (YWE) with this one player only.
    ("Ywendelbrook", "Tarvo", [(1987, 4), (1987, 9)]),
    # Full names longer than a list line's 24 columns (29 and 25 characters).
    ("Castellanovarro", "Maximilianoso", [(1988, 2), (1988, 4), (1988, 7), (1988, 9)]),
    ("Vandersteenko", "Bartholomeus", [(1986, 5), (1987, 4), (1987, 9)]),
    # Accented letters of code page 437, after the first three letters so
    # the name search (which takes letters A to Z only) still finds them.
    ("Palveñaro", "Andrés", [(1989, 2), (1989, 11)]),
    ("Ingráñezquer", "Joël", [(1985, 4), (1985, 9)]),
    ("Delvéraine", "Renée", [(1990, 3), (1990, 7)]),
    # A last name with a blank, and one that begins like it.
    ("Van Dorrel", "Ekko", [(1984, 5), (1985, 2), (1985, 4)]),
    ("Vandorrelli", "Kasimo", [(1984, 2), (1984, 9)]),
    ("O'Varrick", "Delven", [(1983, 4), (1983, 10)]),
    ("Kessel-Mora", "Jarek", [(1991, 1), (1991, 5), (1991, 11)]),
]


# The capital letter each code page 437 byte sorts as in rookdb: ASCII
# letters without case, accented letters (128-165) as their base letter.
FOLD = bytes(range(256))
FOLD = FOLD[:97] + bytes(range(65, 91)) + FOLD[123:128] + \
    b"CUEAAAACEEEIIIAAE\x91\x92OOOUUYOU\x9b\x9c\x9d\x9e\x9fAIOUNN" + FOLD[166:]
assert len(FOLD) == 256


def fold(name):
    return name.encode("cp437").translate(FOLD)


def sort_key(row):
    last, first, set_number, year, card = row
    return (fold(last), fold(first), last.encode("cp437"), first.encode("cp437"),
            set_number, year, card)


def make_surname(rng):
    parts = [rng.choice(ONSETS)]
    if rng.random() < 0.6:
        parts.append(rng.choice(MIDDLES))
    parts.append(rng.choice(CODAS))
    return "".join(parts)


def make_first_name(rng):
    return rng.choice(FIRST_ONSETS) + rng.choice(FIRST_CODAS)


def main():
    out_path = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("sample.csv")
    rng = random.Random(SEED)

    # Surnames, some shared by many players (a prefix with many matches).
    surnames = []
    while len(surnames) < 1500:
        name = make_surname(rng)
        if len(name) <= 15 and name not in surnames and not name.startswith("Yw"):
            surnames.append(name)
    surname_weights = [1.0 / (1 + i) ** 0.6 for i in range(len(surnames))]

    players = {}  # (last, first) -> list of (year, set)
    for year, sets in SETS_BY_YEAR.items():
        free_sets = [s for s in sets if (year, s) not in FIXED_COUNTS]
        index_sets = [s for s in free_sets if s in INDEX_SETS]
        other_sets = [s for s in free_sets if s not in INDEX_SETS]
        for _ in range(PLAYERS_PER_YEAR[year]):
            while True:
                key = (rng.choices(surnames, surname_weights)[0], make_first_name(rng))
                if key not in players:
                    break
            cards = set()
            if rng.random() < INDEXED_SHARE:
                cards.add(rng.choices(index_sets, [WEIGHT[s] for s in index_sets])[0])
            else:
                cards.add(rng.choices(other_sets, [WEIGHT[s] for s in other_sets])[0])
            extra_per_set = EXTRA_CARDS / max(1, len(free_sets) - 1)
            scale = len(free_sets) / sum(WEIGHT[s] for s in free_sets)
            for s in free_sets:
                if s not in cards and rng.random() < extra_per_set * WEIGHT[s] * scale:
                    cards.add(s)
            players[key] = [(year, s) for s in sorted(cards)]

    # Sets of a year with a fixed number of players, drawn from that year.
    for (year, set_number), count in FIXED_COUNTS.items():
        of_year = sorted(k for k, c in players.items() if c[0][0] == year)
        for key in rng.sample(of_year, count):
            players[key].append((year, set_number))

    # Some players have a second card in one of their sets a year later.
    later = sorted(k for k, c in players.items() if c[0][0] < 1991 and
                   any(s in SETS_BY_YEAR[y + 1] for y, s in c))
    for key in rng.sample(later, SECOND_YEAR):
        year, set_number = next((y, s) for y, s in players[key] if s in SETS_BY_YEAR[y + 1])
        players[key].append((year + 1, set_number))

    for last, first, cards in SPECIAL:
        players[(last, first)] = list(cards)

    # Card numbers: distinct within each set of a year.
    holders = {}
    for key, cards in sorted(players.items()):
        for year, set_number in cards:
            holders.setdefault((year, set_number), []).append(key)
    rows = []
    for (year, set_number), keys in sorted(holders.items()):
        low, high = NUMBER_RANGE[set_number]
        assert len(keys) <= high - low + 1, (year, SET_NAMES[set_number], len(keys))
        numbers = rng.sample(range(low, high + 1), len(keys))
        for (last, first), number in zip(keys, numbers):
            rows.append((last, first, set_number, year, number))
    rows.sort(key=sort_key)

    check(rows)
    with open(out_path, "w", encoding="utf-8", newline="\n") as out:
        out.write("last_name,first_name,set,year,card\n")
        for last, first, set_number, year, card in rows:
            out.write(f"{csv_field(last)},{csv_field(first)},{SET_NAMES[set_number]},{year},{card}\n")
    report(rows)


def csv_field(text):
    if any(c in text for c in ',"') or text != text.strip():
        return '"' + text.replace('"', '""') + '"'
    return text


def summarise(rows):
    names = {(r[0], r[1]) for r in rows}
    indexed = {(r[0], r[1]) for r in rows if r[2] in INDEX_SETS}
    prefixes = Counter(fold(last)[:3] for last, _ in indexed)
    per_set_year = Counter((r[3], r[2]) for r in rows)
    return names, indexed, prefixes, per_set_year


def check(rows):
    names, indexed, prefixes, per_set_year = summarise(rows)
    assert 3510 <= len(indexed) < 3900, f"{len(indexed)} index entries"
    assert 7020 <= len(rows) < 7410, f"{len(rows)} cards"
    assert max(prefixes.values()) < 200, prefixes.most_common(3)
    assert 1 in prefixes.values() and max(prefixes.values()) > 13
    assert max(per_set_year.values()) < 200, per_set_year.most_common(3)
    assert per_set_year[(1991, 12)] == 16 and per_set_year[(1990, 6)] == 17
    for year, sets in SETS_BY_YEAR.items():
        assert all(per_set_year[(year, s)] > 0 for s in sets), year
        assert not any(per_set_year[(year, s)] for s in SET_NAMES if s not in sets), year
    for last, first in names:
        assert len(last) <= 15 and len(first) <= 13, (last, first)
        (last + first).encode("cp437")
    assert len(rows) == len(set(rows))


def report(rows):
    names, indexed, prefixes, per_set_year = summarise(rows)
    steps = len(indexed) // 390 + len(rows) // 390
    print(f"{len(names)} players, {len(indexed)} index entries, {len(rows)} cards, "
          f"{steps} progress steps")
    print(f"largest prefix: {prefixes.most_common(1)}, "
          f"prefixes with one player: {sum(1 for v in prefixes.values() if v == 1)}")
    print(f"largest sets of a year: {per_set_year.most_common(4)}, "
          f"smallest: {min(per_set_year.items(), key=lambda kv: kv[1])}")


if __name__ == "__main__":
    main()
