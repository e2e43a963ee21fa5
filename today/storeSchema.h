#pragma once
// The store's tables. Names are integer-coded (region, road, place, label) so the two big keyed
// tables stay small; each keyed table is WITHOUT ROWID, filled in key order. A code of 0 marks a
// key that rows of the file give different codes (ambiguous); a road of 0 in lotKey marks a lot
// whose buildings have different road-name addresses.

namespace mailora::today {

inline constexpr char storeFileName[] = "today-postcodes.sqlite";
inline constexpr int storeSchemaVersion = 1;

inline constexpr char storeTables[] = R"SQL(
CREATE TABLE meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
CREATE TABLE source(name TEXT PRIMARY KEY, kind INTEGER, provinceName TEXT, issue INTEGER,
                    file TEXT, size INTEGER, rows INTEGER, buildings INTEGER, roads INTEGER);
CREATE TABLE region(id INTEGER PRIMARY KEY, province TEXT, provinceName TEXT, district TEXT);
CREATE TABLE road(id INTEGER PRIMARY KEY, province TEXT, region INTEGER, name TEXT, township TEXT);
CREATE TABLE place(id INTEGER PRIMARY KEY, province TEXT, region INTEGER, town TEXT, village TEXT);
CREATE TABLE label(id INTEGER PRIMARY KEY, province TEXT, text TEXT);
CREATE TABLE roadKey(road INTEGER, under INTEGER, main INTEGER, sub INTEGER, code INTEGER,
                     place INTEGER, label INTEGER, PRIMARY KEY(road, under, main, sub)) WITHOUT ROWID;
CREATE TABLE lotKey(place INTEGER, san INTEGER, main INTEGER, sub INTEGER, code INTEGER,
                    road INTEGER, under INTEGER, roadMain INTEGER, roadSub INTEGER,
                    PRIMARY KEY(place, san, main, sub)) WITHOUT ROWID;
CREATE TABLE nameKey(region INTEGER, name TEXT, town TEXT, code INTEGER, road INTEGER,
                     under INTEGER, main INTEGER, sub INTEGER, province TEXT,
                     PRIMARY KEY(region, name, town)) WITHOUT ROWID;
CREATE TABLE adminDong(region INTEGER, name TEXT, place INTEGER, province TEXT,
                       PRIMARY KEY(region, name, place)) WITHOUT ROWID;
CREATE TABLE roadRange(region INTEGER, road TEXT, under INTEGER, startMain INTEGER,
                       startSub INTEGER, endMain INTEGER, endSub INTEGER, kind INTEGER, code INTEGER);
CREATE TABLE lotRange(region INTEGER, town TEXT, village TEXT, san INTEGER, startMain INTEGER,
                      startSub INTEGER, endMain INTEGER, endSub INTEGER, code INTEGER);
)SQL";

// Built once the rows are in.
inline constexpr char storeIndexes[] = R"SQL(
CREATE UNIQUE INDEX regionByName ON region(province, district);
CREATE INDEX roadByName ON road(region, name);
CREATE INDEX placeByName ON place(region, town, village);
CREATE INDEX roadRangeByRoad ON roadRange(region, road, under);
CREATE INDEX lotRangeByTown ON lotRange(region, town, village, san);
)SQL";

// source.kind
enum SourceKind { buildingSource = 0, roadRangeSource = 1, lotRangeSource = 2 };
inline constexpr char roadRangeSourceName[] = "도로명범위";
inline constexpr char lotRangeSourceName[] = "지번범위";

}  // namespace mailora::today
