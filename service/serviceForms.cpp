/*
 * Lays out the fields of the handshake and address requests as name and value pairs for formBody
 * to encode, and writes a moment as text.
 */
#include "service/serviceForms.h"

#include <QLocale>

#include "service/formEncoding.h"

namespace mailora {

QByteArray handshakeForm(const HandshakeFields& f) {
    return formBody({{"id", f.id},
                     {"pw", f.password},
                     {"pVer", f.reportedVersion},
                     {"xVer", f.hostLabel},
                     {"osVer", f.osVersionText},
                     {"time", f.time}});
}

QByteArray addressRequestForm(const QString& accountId, int count, const QString& batch,
                              const QString& time) {
    // count goes out as given; it is not compared with the records in batch.
    return formBody(
        {{"id", accountId}, {"cnt", QString::number(count)}, {"gil", batch}, {"time", time}});
}

QString currentTimeText(const QDateTime& moment) {
    // The system locale decides the wording, so one moment can read differently on two machines.
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), QLocale::LongFormat);
}

}  // namespace mailora
