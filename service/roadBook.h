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
    // Throws Failure when the file cannot be read. Rows without a readable range are skipped.
    static RoadBook fromFile(const QString& path);

    // The postcode of the first row, in file order, of the road whose range and parity hold the
    // building number; the province and the district (the same name, or a whole word of it)
    // narrow the search when given. Empty when none.
    QString postcodeOf(const QString& province, const QString& district, const QString& road,
                       const QString& mainNumber, const QString& subNumber) const;

    int size() const { return static_cast<int>(rows_.size()); }

  private:
    struct Row {
        QString postcode;
        QString province;
        QString district;
        BuildingNumber first;
        BuildingNumber last;
        int parity = 0;  // 1 odd, 2 even, 0 both
    };
    std::vector<Row> rows_;
    QHash<QString, std::vector<int>> byRoad_;  // road name to row positions in file order
};

}  // namespace mailora
