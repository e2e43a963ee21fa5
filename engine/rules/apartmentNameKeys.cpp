#include "engine/rules/apartmentNameKeys.h"

namespace mailora {
namespace {

struct ApartmentNameKey {
    enum class Test { containsText, isText, endsWithText };

    Reading reading;
    Test test;  // how the key is compared with the district and town side by side
    TextView district;
    TextView town;
};

using enum ApartmentNameKey::Test;

// The readings form their keys differently, so each has its own rows.
constexpr ApartmentNameKey rows[] = {
    // reading, test of the key, district, town
    {Reading::first, containsText, u"덕양구", u"화정"},
    {Reading::first, containsText, u"일산구", u"일산"},
    {Reading::second, isText, u"덕양구", u"화정"},
    {Reading::second, endsWithText, u"구", u"일산"},
};

bool holds(const ApartmentNameKey& row, const SearchKey& key) {
    const Text text = recordFields({row.district, row.town});
    switch (row.test) {
        case containsText:
            return contains(key.joined(), text);
        case isText:
            return key.joined() == text;
        case endsWithText:
            return endsWith(key.joined(), text);
    }
    return false;
}

}  // namespace

bool keepsApartmentName(const SearchKey& key, Reading reading) {
    for (const ApartmentNameKey& row : rows)
        if (row.reading == reading && holds(row, key)) return true;
    return false;
}

}  // namespace mailora
