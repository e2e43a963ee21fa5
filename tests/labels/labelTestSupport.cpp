/*
 * Points MAILORA_CONFIG_DIR at a directory of the object's own while it lives, then restores the
 * old value, keeping unset distinct from empty.
 */
#include "tests/labels/labelTestSupport.h"

namespace mailora::testing {

ScopedConfigDir::ScopedConfigDir()
    : previous_(qgetenv("MAILORA_CONFIG_DIR")),
      hadPrevious_(qEnvironmentVariableIsSet("MAILORA_CONFIG_DIR")) {
    qputenv("MAILORA_CONFIG_DIR", dir_.path().toLocal8Bit());
}

ScopedConfigDir::~ScopedConfigDir() {
    if (hadPrevious_) {
        qputenv("MAILORA_CONFIG_DIR", previous_);
    } else {
        qunsetenv("MAILORA_CONFIG_DIR");
    }
}

}  // namespace mailora::testing
