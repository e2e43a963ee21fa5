#include "engine/rules/wholeTownKeys.h"

namespace mailora {
namespace {

constexpr TextView fragments[] = {u"^신동^", u"개정동", u"^북동"};

}  // namespace

bool searchesWholeTown(TextView key) {
    for (TextView fragment : fragments)
        if (contains(key, fragment)) return true;
    return false;
}

}  // namespace mailora
