#include "service/lotBook.h"

namespace mailora {
namespace {

std::vector<Text> fieldsOf(const Text& record) {
    std::vector<Text> fields;
    size_t start = 0;
    for (size_t caret; (caret = record.find(u'^', start)) != Text::npos; start = caret + 1) {
        fields.push_back(record.substr(start, caret - start));
    }
    fields.push_back(record.substr(start));
    return fields;
}

bool districtMatches(TextView field, TextView district) {
    if (district.empty() || field == district) return true;
    const size_t n = district.size();
    if (field.size() <= n) return false;
    return (field.ends_with(district) && field[field.size() - n - 1] == u' ') ||
           (field.starts_with(district) && field[n] == u' ');
}

}  // namespace

LotBook::LotBook(const PostcodeBook& book) {
    for (const Text& text : book.records) {
        const std::vector<Text> f = fieldsOf(text);
        if (f.size() < 7) continue;
        const int at = static_cast<int>(records_.size());
        records_.push_back({.postcode = f[0],
                            .province = f[1],
                            .district = f[2],
                            .town = f[3],
                            .village = f[4],
                            .general = f[5].empty() && f[6].empty(),
                            .rangeWithoutVillage = parseLotRange(rangeTextOf(text, false)),
                            .rangeWithVillage = parseLotRange(rangeTextOf(text, true))});
        if (!f[3].empty()) byTown_[f[3]].push_back(at);
        if (!f[4].empty()) byVillage_[f[4]].push_back(at);
    }
}

QString LotBook::postcodeOf(const QString& province, const QString& district, const QString& town,
                            const QString& village, const QString& mainNumber,
                            const QString& subNumber, bool mountain) const {
    const Text p = province.toStdU16String();
    const Text d = district.toStdU16String();
    const Text t = town.toStdU16String();
    const Text v = village.toStdU16String();
    const auto& index = t.empty() ? byVillage_ : byTown_;
    const auto positions = index.find(t.empty() ? v : t);
    if (positions == index.end()) return {};

    const Text main = (mountain ? Text(u"산") : Text()) + mainNumber.toStdU16String();
    const Lot lot = lotOf(main, subNumber.toStdU16String());
    const Record* general = nullptr;
    for (int i : positions->second) {
        const Record& r = records_[i];
        if ((!p.empty() && r.province != p) || !districtMatches(r.district, d) ||
            (!t.empty() && r.town != t) || (!v.empty() && r.village != v)) {
            continue;
        }
        const std::optional<LotRange>& range =
            v.empty() ? r.rangeWithoutVillage : r.rangeWithVillage;
        if (range && rangeCovers(*range, lot)) return QString::fromStdU16String(r.postcode);
        if (!general && r.general && r.village == v) general = &r;
    }
    return general ? QString::fromStdU16String(general->postcode) : QString();
}

}  // namespace mailora
