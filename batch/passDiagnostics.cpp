#include "batch/passDiagnostics.h"

#include "engine/tokeniser.h"

namespace mailora {

Text slotText(const AddressTokens& tokens) {
    return fieldsText(tokens);
}

Text secondPassDiagnostics(TextView address) {
    // The second pass reads an address as the first does and then clears the two slots; only a
    // road-name address is read differently (no road number), so it is read as the second pass
    // reads it.
    AddressTokens tokens;
    if (tokenise(address, tokens, Pass::first) == Route::road) {
        tokens = AddressTokens();
        tokenise(address, tokens, Pass::second);
    }
    return slotText(tokens);
}

}  // namespace mailora
