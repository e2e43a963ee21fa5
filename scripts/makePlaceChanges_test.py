#!/usr/bin/env python3
"""Tests of makePlaceChanges.py: a few changes of each kind, and the committed table."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import makePlaceChanges as m  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def change(date, kind, old, new):
    return {"date": date, "kind": kind, "old": old, "new": new, "source": "test"}


class PlaceRows(unittest.TestCase):
    def rows(self, *changes):
        return m.place_rows(list(changes))

    def test_a_renamed_district_is_one_row_for_every_town(self):
        rows = self.rows(
            change("2018-07-01", "district-rename", "인천광역시 남구", "인천광역시 미추홀구"),
            change("2018-07-01", "district-rename", "인천광역시 남구 주안동", "인천광역시 미추홀구 주안동"),
            change("2018-07-01", "district-rename", "인천광역시 남구 숭의1동", "인천광역시 미추홀구 숭의1동"))
        self.assertEqual(rows, [("2018-07-01", "districtRenamed", ("인천", "미추홀구", "", ""),
                                 ("인천", "남구", "", ""))])

    def test_a_district_made_of_two_keeps_a_row_per_town(self):
        rows = self.rows(
            change("2026-07-01", "district-abolished", "인천광역시 중구 신흥동1가", "인천광역시 제물포구 신흥동1가"),
            change("2026-07-01", "district-abolished", "인천광역시 동구 송림동", "인천광역시 제물포구 송림동"))
        self.assertEqual(sorted(r[3][1] for r in rows), ["동구", "중구"])
        self.assertEqual(sorted(r[2][2] for r in rows), ["송림동", "신흥동1가"])

    def test_abolished_districts_read_back_by_the_dong(self):
        rows = self.rows(
            change("2016-07-04", "district-abolished", "경기도 부천시 소사구 괴안동", "경기도 부천시 괴안동"),
            change("2016-07-04", "district-abolished", "경기도 부천시 원미구 상동", "경기도 부천시 상동"))
        self.assertIn(("2016-07-04", "districtAbolished", ("경기", "부천시", "괴안동", ""),
                       ("경기", "부천시 소사구", "괴안동", "")), rows)
        self.assertEqual(len(rows), 2)

    def test_created_districts_and_a_moved_county(self):
        rows = self.rows(
            change("2026-02-01", "district-created", "경기도 화성시 진안동", "경기도 화성시 병점구 진안동"),
            change("2023-07-01", "county-moved", "경상북도 군위군 군위읍", "대구광역시 군위군 군위읍"),
            change("2023-07-01", "county-moved", "경상북도 군위군 군위읍 동부리", "대구광역시 군위군 군위읍 동부리"))
        self.assertEqual(rows, [
            ("2026-02-01", "districtCreated", ("경기", "화성시 병점구", "", ""), ("경기", "화성시", "", "")),
            ("2023-07-01", "countyMoved", ("대구", "군위군", "", ""), ("경북", "군위군", "", "")),
        ])

    def test_townships_raised_renamed_and_villages_made_dongs(self):
        rows = self.rows(
            change("2026-03-25", "township-raised", "충청북도 음성군 대소면 태생리", "충청북도 음성군 대소읍 태생리"),
            change("2026-03-25", "township-raised", "충청북도 음성군 대소면 삼정리", "충청북도 음성군 대소읍 삼정리"),
            change("2020-01-01", "township-renamed", "경상북도 상주시 사벌면", "경상북도 상주시 사벌국면"),
            change("2022-09-01", "village-to-dong", "경기도 광주시 오포읍 추자리", "경기도 광주시 추자동"))
        self.assertEqual(rows, [
            ("2026-03-25", "townshipRaised", ("충북", "음성군", "대소읍", ""), ("충북", "음성군", "대소면", "")),
            ("2022-09-01", "villageToDong", ("경기", "광주시", "추자동", ""), ("경기", "광주시", "오포읍", "추자리")),
            ("2020-01-01", "townshipRenamed", ("경북", "상주시", "사벌국면", ""), ("경북", "상주시", "사벌면", "")),
        ])

    def test_renamed_dongs_a_chain_and_what_cannot_be_read_back(self):
        rows = self.rows(
            change("2017-12-18", "dong-renamed", "경기도 남양주시 가운동", "경기도 남양주시 다산동"),
            change("2019-01-01", "dong-renamed", "서울특별시 강북구 번제1동", "서울특별시 강북구 번1동"),
            change("2026-02-01", "district-created", "경기도 화성시 오산동", "경기도 화성시 동탄구 오산동"),
            change("2026-03-01", "dong-renamed", "경기도 화성시 동탄구 오산동", "경기도 화성시 동탄구 여울동"),
            change("2026-03-01", "dong-renamed", "경기도 화성시 오산동", "경기도 화성시 동탄구 여울동"),
            change("2024-01-01", "dong-renamed", "경기도 가시 갑동", "경기도 가시 병동"),
            change("2024-01-01", "dong-renamed", "경기도 가시 을동", "경기도 가시 병동"),
            change("2024-01-01", "dong-merged", "경기도 나시 정동", "경기도 나시 무동"))
        self.assertEqual(rows, [
            ("2026-03-01", "dongRenamed", ("경기", "화성시 동탄구", "여울동", ""), ("경기", "화성시 동탄구", "오산동", "")),
            ("2026-02-01", "districtCreated", ("경기", "화성시 동탄구", "", ""), ("경기", "화성시", "", "")),
            ("2017-12-18", "dongRenamed", ("경기", "남양주시", "다산동", ""), ("경기", "남양주시", "가운동", "")),
        ])


class ProvinceRows(unittest.TestCase):
    def test_a_renamed_province_and_one_made_of_two(self):
        rows = m.province_rows([
            change("2023-06-11", "province-rename", "강원도 춘천시 옥천동", "강원특별자치도 춘천시 옥천동"),
            change("2023-06-11", "province-rename", "강원도 강릉시 교동", "강원특별자치도 강릉시 교동"),
            change("2026-07-01", "province-rename", "광주광역시 광산구 송정동", "전남광주통합특별시 광산구 송정동"),
            change("2026-07-01", "province-rename", "전라남도 목포시 용당동", "전남광주통합특별시 목포시 용당동"),
        ])
        self.assertEqual(rows, [
            ("2026-07-01", "전남광주통합특별시", "전라남도", "전남", "목포시"),
            ("2026-07-01", "전남광주통합특별시", "광주광역시", "광주", "광산구"),
            ("2023-06-11", "강원특별자치도", "강원도", "강원", ""),
        ])


class CommittedTable(unittest.TestCase):
    def test_the_committed_table_is_the_generators_output(self):
        if not os.path.exists(m.DEFAULT_CHANGES):
            self.skipTest("no change list at " + m.DEFAULT_CHANGES)
        with open(os.path.join(ROOT, "engine/rules/placeChangeTable.cpp"), encoding="utf-8") as f:
            committed = f.read()
        self.assertEqual(committed, m.render(m.read_changes(m.DEFAULT_CHANGES)))


if __name__ == "__main__":
    unittest.main()
