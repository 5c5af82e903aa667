/*
 * Parses a back end XML answer with pugixml into TXml. The first child of the root becomes the
 * header map, with its element names kept in order, and each later sibling becomes one record map.
 * XmlLesen(TErgebnis) checks the status and content type before handing the body to the byte
 * version, and Spalte and Zahl read the parsed result.
 */
#include "backend/XmlAntworten.h"

#include <pugixml.hpp>

#include <string>

namespace {

// Maps each direct child's name to its text. A repeated name keeps only the last text in the map,
// but it is listed twice in namen.
TSatz Felder(const pugi::xml_node& satz, QStringList* namen = nullptr) {
    TSatz felder;
    for (const auto& feld : satz.children()) {
        felder[QString::fromUtf8(feld.name())] = QString::fromUtf8(feld.text().get());
        if (namen)
            *namen << QString::fromUtf8(feld.name());
    }
    return felder;
}

} // namespace

QStringList TXml::Spalte(const QString& name) const {
    QStringList werte;
    for (const auto& satz : Saetze)
        werte << satz.value(name);
    return werte;
}

int TXml::Zahl(const QString& name) const {
    bool ok = false;
    const int wert = Kopf.value(name).toInt(&ok);
    return ok ? wert : -1;
}

TXml XmlLesen(const QByteArray& body) {
    TXml xml;
    pugi::xml_document dokument;
    // If the body does not start with the declaration or does not parse, the result is an empty
    // TXml with Gelesen false.
    if (!body.startsWith("<?xml") || !dokument.load_buffer(body.constData(), body.size()))
        return xml;
    const auto wurzel = dokument.document_element();
    xml.Kopf = Felder(wurzel.first_child(), &xml.KopfNamen);
    for (auto satz = wurzel.first_child().next_sibling(); satz; satz = satz.next_sibling())
        xml.Saetze << Felder(satz);
    // Gelesen is decided after Kopf and Saetze are filled, so a first child with a different name
    // still leaves them filled.
    xml.Gelesen = wurzel.first_child().name() == std::string("Kopf");
    return xml;
}

TXml XmlLesen(const TErgebnis& ergebnis) {
    if (ergebnis.Status != 200 ||
        ergebnis.Kopfwert("Content-Type") != QLatin1String("text/xml; charset=UTF-8"))
        return {};
    return XmlLesen(ergebnis.Body);
}
