#pragma once
// Shared pieces of the label tests: a private settings store per test, so no test sees another's
// stored formats, and a short form for UTF-8 text.

#include <QString>
#include <QTemporaryDir>

namespace mailora::testing {

// Points the settings store at a fresh temporary directory for the object's lifetime.
class ScopedConfigDir {
  public:
    ScopedConfigDir();
    ~ScopedConfigDir();
    QString path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_;
};

inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace mailora::testing
