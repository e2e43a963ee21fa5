/*
 * Recognises the city by how a word begins and maps a township's written name to its present one.
 */
#include "engine/rules/yonginTownships.h"

namespace mailora {
namespace {

constexpr TextView city = u"용인";

struct YonginTownship {
    TextView written;  // as an address may write it
    TextView current;
};

// Unchanged names need rows too: a township missing here comes back empty, and readTownWord then
// turns its village into a dong key.
constexpr YonginTownship rows[] = {
    // written, current
    {u"포곡면", u"포곡읍"}, {u"포곡읍", u"포곡읍"}, {u"남사면", u"남사면"}, {u"양지면", u"양지면"},
    {u"원삼면", u"원삼면"}, {u"이동면", u"이동면"}, {u"모현면", u"모현면"}, {u"백암면", u"백암면"},
};

}  // namespace

bool isYonginWord(TextView word) {
    return startsWith(word, city);
}

Text remainingYonginTownship(TextView township) {
    for (const YonginTownship& row : rows)
        if (township == row.written) return Text(row.current);
    return {};
}

}  // namespace mailora
