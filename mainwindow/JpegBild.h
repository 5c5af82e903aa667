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
// The same for a file, decoded from the file as it is read; a file that cannot be read
// counts as unreadable picture. The origin named in the message is the file unless given.
QImage JpegDateiLesen(const QString& pfad, const QString& herkunft = {});
