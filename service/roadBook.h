#pragma once
// Road-name postcodes: ranges of building numbers along a road, read from a tab-separated file
// (postcode, province, district, road, first, last, parity; a header line first).

#include <QHash>
#include <QString>
#include <vector>

namespace mailora {

// A building number with its optional sub-number (39-11).
struct BuildingNumber {
    int main = 0;
    int sub = 0;
    auto operator<=>(const BuildingNumber&) const = default;
};

class RoadBook {
  public:
    // Throws Failure when the file cannot be read. Rows without a readable range are skipped
    // (the table carries some with a building number for a road name and no bounds).
    static RoadBook fromFile(const QString& path);

    // The postcode of the row of the road whose range holds the building number; the province
    // and the district (the same name, or a whole word of it) narrow the search when given.
    // Roads number odd buildings on one side and even ones on the other: a row's parity column,
    // else bounds that are both odd or both even, give its side; a row of the other side is
    // passed over when the column names it. Among the rows that hold the number the one of the
    // number's side comes first (then one whose side is not known), then the narrowest, then
    // the first in file order. When none holds it, a number below a range's first sub-number
    // (5 against a range from 5-6) belongs to that range. Empty when none.
    QString postcodeOf(const QString& province, const QString& district, const QString& road,
                       const QString& mainNumber, const QString& subNumber) const;

    int size() const { return static_cast<int>(rows_.size()); }
    // The rows of the file that were skipped for want of a readable range.
    int skipped() const { return skipped_; }

  private:
    struct Row {
        QString postcode;
        QString province;
        QString district;
        BuildingNumber first;
        BuildingNumber last;
        int parity = 0;  // 1 odd, 2 even, 0 both: the parity column
    };
    std::vector<Row> rows_;
    int skipped_ = 0;
    QHash<QString, std::vector<int>> byRoad_;  // road name to row positions in file order
};

}  // namespace mailora
