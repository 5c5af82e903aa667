#pragma once

#include "platform/Fehler.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Data that is no readable JPEG picture.
class EBildFehler : public EFehler {
public:
    using EFehler::EFehler;
};

// Decodes JPEG data strictly as JPEG, whatever else the data might be; throws EBildFehler
// naming the origin (an address or a file) when the JPEG decoder cannot read it.
QImage JpegLesen(const QByteArray& daten, const QString& herkunft);
// The same for a file; a file that cannot be read counts as unreadable picture.
QImage JpegDateiLesen(const QString& pfad);
