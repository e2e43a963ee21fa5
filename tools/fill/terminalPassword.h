#pragma once
// Asks for a password on the controlling terminal without echoing it.

#include <optional>
#include <string>

namespace mailora {

// nullopt when there is no terminal to ask on.
std::optional<std::string> askPassword(const std::string& prompt);

}  // namespace mailora
