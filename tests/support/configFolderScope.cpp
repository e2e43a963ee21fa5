/*
 * Redirects the settings store on construction and restores the previous directory on destruction,
 * so nested scopes must end in reverse order. The temporary folder goes with the object.
 */
#include "tests/support/configFolderScope.h"

#include "store/registry.h"

namespace mailora::testing {

ConfigFolderScope::ConfigFolderScope() : ConfigFolderScope(QString()) {}

ConfigFolderScope::ConfigFolderScope(const QString& folder)
    : folder_(folder.isEmpty() ? dir_.path() : folder), previous_(regStoreDirectory()) {
    setRegStoreDirectory(folder_);
}

ConfigFolderScope::~ConfigFolderScope() {
    setRegStoreDirectory(previous_);
}

QString ConfigFolderScope::path() const {
    return folder_;
}

}  // namespace mailora::testing
