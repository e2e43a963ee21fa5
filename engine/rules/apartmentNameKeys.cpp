#include "engine/rules/apartmentNameKeys.h"

namespace mailora {
namespace {

struct ApartmentNameKey {
    enum class Test { containsText, isText, endsWithText };

    Reading reading;
    Test test;  // how the key is compared with text
    TextView text;
};

using enum ApartmentNameKey::Test;

// The readings form their keys differently, so each has its own rows.
constexpr ApartmentNameKey rows[] = {
    // reading, test of the key, text
    {Reading::first, containsText, u"덕양구^화정"},
    {Reading::first, containsText, u"일산구^일산"},
    {Reading::second, isText, u"덕양구^화정"},
    {Reading::second, endsWithText, u"구^일산"},
};

bool holds(const ApartmentNameKey& row, TextView key) {
    switch (row.test) {
        case containsText:
            return contains(key, row.text);
        case isText:
            return key == row.text;
        case endsWithText:
            return endsWith(key, row.text);
    }
    return false;
}

}  // namespace

bool keepsApartmentName(TextView key, Reading reading) {
    for (const ApartmentNameKey& row : rows)
        if (row.reading == reading && holds(row, key)) return true;
    return false;
}

}  // namespace mailora
