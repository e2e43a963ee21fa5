#pragma once
// Which rows a search takes up. The numbers are the two search buttons' modes.

namespace mailora {

enum class SearchMode : int {
    missingPostcodes = 1,  // rows whose postcode is empty, 0 or not a number
    everyRow = 2,
};

}  // namespace mailora
