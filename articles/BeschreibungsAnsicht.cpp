/*
 * Opens an HTML description file in a text browser that never loads anything further. Oeffnen
 * clears the view, then decodes the file as Windows-1252 and sets it as HTML, while loadResource
 * and doSetSource answer every resource and navigation with nothing.
 */
#include "articles/BeschreibungsAnsicht.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QImage>
#include <QTextDocument>

TBeschreibungsAnsicht::TBeschreibungsAnsicht(QWidget* owner)
    : QTextBrowser(owner) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setSearchPaths({});
}

void TBeschreibungsAnsicht::Oeffnen(const QString& pfad) {
    // Clearing first means that a file that cannot be opened leaves an empty view, and Datei()
    // then returns an empty text.
    Leeren();
    QFile quelle(pfad);
    if (!quelle.open(QIODevice::ReadOnly))
        return;
    datei = pfad;
    setHtml(Cp1252::ZuText(quelle.readAll()));
}

void TBeschreibungsAnsicht::Leeren() {
    datei.clear();
    clear();
}

QVariant TBeschreibungsAnsicht::loadResource(int type, const QUrl& name) {
    Q_UNUSED(name);
    if (type == QTextDocument::ImageResource) {
        QImage leer(1, 1, QImage::Format_ARGB32);
        leer.fill(Qt::transparent);
        return leer;
    }
    return QByteArray();
}

void TBeschreibungsAnsicht::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    Q_UNUSED(name);
    Q_UNUSED(type);
}
