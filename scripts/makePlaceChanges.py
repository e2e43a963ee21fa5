#!/usr/bin/env python3
"""Builds the engine's table of place-name changes since the postcode book from the official
change list (changes.tsv of the admin-changes data):

    scripts/makePlaceChanges.py [CHANGES_TSV] > engine/rules/placeChangeTable.cpp

CHANGES_TSV defaults to admin-changes/changes.tsv in $MAILORA_DATA_DIR, else in the shared data
folder beside the repository (../shared/data).

Each row reads a newer name back into the older one: the province, district, town (읍, 면, 동,
가) and village (리) as an address writes them after the change, and what they were before it.
A row that applies to every town of a district is written once, with the town left empty; a
township whose villages all kept their names likewise leaves the village empty. Splits, merges
and the other changes with more than one possible older name are left out: they cannot be read
back. Rows are sorted newest first, the order in which a reading unwinds them.
"""

import collections
import csv
import os
import re
import sys

DATA_DIR = os.environ.get("MAILORA_DATA_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "data")
DEFAULT_CHANGES = os.path.join(DATA_DIR, "admin-changes", "changes.tsv")

# The kinds that have one older name for every newer one.
KINDS = {
    "district-rename": "districtRenamed",
    "district-abolished": "districtAbolished",
    "district-created": "districtCreated",
    "county-moved": "countyMoved",
    "township-raised": "townshipRaised",
    "township-renamed": "townshipRenamed",
    "village-to-dong": "villageToDong",
    "dong-renamed": "dongRenamed",
}


def province_abbreviation(name):
    """The book's two-character province (경상북도 → 경북, 강원특별자치도 → 강원)."""
    if name[:2] in ("경상", "전라", "충청"):
        return name[0] + name[2]
    return name[:2]


def book_spelling(town):
    """Administrative dongs are written 좌천제1동 in the registers and 좌천1동 in the book."""
    return re.sub(r"제(\d)", r"\1", town)


def split_place(full):
    """(province, district, town, village) of a full name as changes.tsv writes it."""
    words = full.split()
    province = province_abbreviation(words[0])
    rest = words[1:]
    district = []
    while rest and rest[0][-1] in "시군구" and len(district) < 2:
        district.append(rest.pop(0))
    town = book_spelling(rest.pop(0)) if rest else ""
    village = rest.pop(0) if rest else ""
    if rest:
        raise ValueError("more words than a place has: " + full)
    return province, " ".join(district), town, village


def read_changes(path):
    with open(path, encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def province_rows(changes):
    """(date, newer province word, older province word, its abbreviation, district): one row per
    renamed province; a province made of several gets one row per district of each part, the
    district telling which part an address means."""
    first = {}
    districts = collections.defaultdict(set)
    for c in changes:
        if c["kind"] != "province-rename":
            continue
        old, new = c["old"].split()[0], c["new"].split()[0]
        key = (new, old)
        first[key] = min(first.get(key, c["date"]), c["date"])
        _, district, _, _ = split_place(c["old"])
        if district:
            districts[key].add(district.split()[0])
    parts = collections.Counter(new for new, _ in first)
    rows = []
    for (new, old), date in first.items():
        abbreviation = province_abbreviation(old)
        if parts[new] == 1:
            rows.append((date, new, old, abbreviation, ""))
        else:
            for d in sorted(districts[(new, old)]):
                rows.append((date, new, old, abbreviation, d))
    return sorted(rows, key=lambda r: (r[0], r[1], r[2], r[4]), reverse=True)


def place_rows(changes):
    """(date, kind, newer place, older place) rows, each place (province, district, town,
    village), compressed to whole districts and whole townships where the names below stay."""
    pairs = set()
    for c in changes:
        kind = KINDS.get(c["kind"])
        if not kind:
            continue
        old, new = split_place(c["old"]), split_place(c["new"])
        if old != new:
            pairs.add((c["date"], kind, new, old))

    # A newer name with several older ones on one date cannot be read back, unless they are
    # steps of one chain (화성시 오산동 → 동탄구 오산동 → 동탄구 여울동): the reading unwinds
    # the chain from its last step.
    olds = collections.defaultdict(set)
    for date, _, new, old in pairs:
        olds[(date, new)].add(old)
    earlier = {(old, new) for date, _, new, old in pairs}
    for key, group in olds.items():
        if len(group) > 1:
            olds[key] = {o for o in group if not any((o, o2) in earlier for o2 in group)}
    pairs = {p for p in pairs if olds[(p[0], p[2])] == {p[3]}}

    rows = set()
    by_district = collections.defaultdict(list)
    for p in pairs:
        date, kind, new, _ = p
        by_district[(date, kind, new[0], new[1])].append(p)
    for (date, kind, province, district), group in by_district.items():
        older = {(old[0], old[1]) for _, _, _, old in group}
        same_below = all(new[2:] == old[2:] for _, _, new, old in group)
        if same_below and len(older) == 1:
            old_province, old_district = older.pop()
            rows.add((date, kind, (province, district, "", ""), (old_province, old_district, "", "")))
            continue
        by_town = collections.defaultdict(list)
        for p in group:
            by_town[p[2][2]].append(p)
        for town, members in by_town.items():
            older = {old[:3] for _, _, _, old in members}
            same_village = all(new[3] == old[3] for _, _, new, old in members)
            if same_village and len(older) == 1 and town:
                rows.add((date, kind, (province, district, town, ""), older.pop() + ("",)))
            else:
                rows.update((d, k, new, old) for d, k, new, old in members)
    # A whole-district row makes the town rows under it that say the same thing redundant.
    whole = {(d, k, new[:2], old[:2]) for d, k, new, old in rows if not new[2] and not old[2]}
    rows = {
        r for r in rows
        if not r[2][2] or r[2][2:] != r[3][2:] or (r[0], r[1], r[2][:2], r[3][:2]) not in whole
    }
    return sorted(rows, reverse=True)


def quoted(text):
    return 'u"' + text + '"'


def render(changes):
    lines = [
        "// Generated by scripts/makePlaceChanges.py from the list of Korean place-name changes",
        "// since July 2015; do not edit by hand.",
        '#include "engine/rules/placeChangeTable.h"',
        "",
        "namespace mailora {",
        "namespace {",
        "",
        "using enum PlaceChangeKind;",
        "",
        "constexpr ProvinceChange provinces[] = {",
        "    // date, newer province, older province, its abbreviation, a district of that part",
    ]
    for date, new, old, abbreviation, district in province_rows(changes):
        lines.append("    {%s, %s, %s, %s, %s}," % (
            date.replace("-", ""), quoted(new), quoted(old), quoted(abbreviation), quoted(district)))
    lines += [
        "};",
        "",
        "constexpr PlaceChange places[] = {",
        "    // date, kind, newer province, district, town, village; older the same",
    ]
    for date, kind, new, old in place_rows(changes):
        fields = ", ".join(quoted(x) for x in new + old)
        lines.append("    {%s, %s, %s}," % (date.replace("-", ""), kind, fields))
    lines += [
        "};",
        "",
        "}  // namespace",
        "",
        "std::span<const ProvinceChange> provinceChanges() {",
        "    return provinces;",
        "}",
        "",
        "std::span<const PlaceChange> placeChanges() {",
        "    return places;",
        "}",
        "",
        "}  // namespace mailora",
        "",
    ]
    return "\n".join(lines)


def main(argv):
    path = argv[1] if len(argv) > 1 else DEFAULT_CHANGES
    sys.stdout.write(render(read_changes(path)))


if __name__ == "__main__":
    main(sys.argv)
