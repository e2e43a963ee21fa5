#include "engine/rules/wholeTownKeys.h"

namespace mailora {
namespace {

struct WholeTownFragment {
    enum class Place {
        anywhere,    // the text anywhere in the key
        wholeField,  // the text as a field of its own
        fieldStart,  // the text at the start of a field
    };

    TextView text;
    Place place;
};

using enum WholeTownFragment::Place;

constexpr WholeTownFragment fragments[] = {
    // text, where the key holds it
    {u"신동", wholeField},
    {u"개정동", anywhere},
    {u"북동", fieldStart},
};

Text needleOf(const WholeTownFragment& fragment) {
    switch (fragment.place) {
        case wholeField:
            return fieldNeedle(fragment.text);
        case fieldStart:
            return fieldStartNeedle(fragment.text);
        case anywhere:
            break;
    }
    return Text(fragment.text);
}

}  // namespace

bool searchesWholeTown(const SearchKey& key) {
    for (const WholeTownFragment& fragment : fragments)
        if (contains(key.joined(), needleOf(fragment))) return true;
    return false;
}

}  // namespace mailora
