#pragma once
// One request record of an address batch, as the program builds it: nine fields joined by "|".
// A road request ends in an empty field; a lot request ends in its completeness code.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mailora {

struct RequestRecord {
    enum class Kind { road, lot } kind = Kind::lot;
    QString row;
    QString province;
    QString district;
    QString town;
    QString villageOrRoad;  // the village of a lot request, the road of a road request
    QString mainNumber;
    QString subNumber;
    QString building;  // a lot request: "1" for a mountain lot, "0" otherwise
};

// nullopt for a record that does not have nine fields or whose row is not a whole number.
std::optional<RequestRecord> readRequestRecord(const QString& record);

// The records of a batch: each is followed by "^".
QStringList requestRecordTexts(const QString& batch);

// The count records of a batch, read in order. nullopt, with why in problem, for a batch with
// text after its last "^", another number of records, or a record readRequestRecord refuses.
std::optional<std::vector<RequestRecord>> readRequestBatch(const QString& batch, int count,
                                                           QString& problem);

}  // namespace mailora
