#pragma once
// The one text form of address requests on the wire: a record is the row and eight fields joined
// by "|", and a batch is its records, each followed by "^". A road request ends in an empty field;
// a lot request ends in its completeness code. Only the HTTP path (the online service and the
// stand-in's server) writes or reads it.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "base/problem.h"
#include "engine/addressRequest.h"

namespace mailora {

// The request as the record carries it: a field holds no "|" or line break (each becomes a blank)
// and no "^" (dropped), so that the record and the batch's lines stay whole.
AddressRequest sentForm(const AddressRequest& request);

// The record of one request, without its "^".
QString writeRequestRecord(const AddressRequest& request);
// The batch text of the requests: each record followed by "^".
QString writeRequestBatch(const std::vector<AddressRequest>& requests);

// A request read from its record, with the row field as it was written (a reply repeats it).
struct ReadRequest {
    AddressRequest request;
    QString rowField;
};

// nullopt for a record that does not have nine fields or whose row is not a whole number.
std::optional<ReadRequest> readRequestRecord(const QString& record);

// The records of a batch: each is followed by "^".
QStringList requestRecordTexts(const QString& batch);

// The count requests of a batch, read in order; a problem naming why for a batch with text
// after its last "^", another number of records, or a record readRequestRecord refuses.
OrProblem<std::vector<ReadRequest>> readRequestBatch(const QString& batch, int count);

}  // namespace mailora
