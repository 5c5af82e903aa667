#pragma once

#include "backend/kern/Antwort.h"
#include "backend/kern/Ausgabeformat.h"

#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

// An answer of a data script: root <Antwort>, child 0 the header <Kopf> with "Fehler" and
// "Fehlermeldung" always first, then the records <Datensatz>. Texts are stored as given and
// escaped once by the writer; a CR inside a text goes out as "&#13;" so that it survives
// parsers that turn CR LF into LF. Control characters that XML 1.0 cannot carry are left
// out, so the answer always stays well-formed.
class TXmlAntwort {
public:
    explicit TXmlAntwort(TAusgabeformat format);
    TXmlAntwort(const TXmlAntwort&) = delete;
    TXmlAntwort& operator=(const TXmlAntwort&) = delete;

    // The header record; detail answers put their data fields here.
    pugi::xml_node Kopf() const { return kopf; }
    // Appends a data record.
    pugi::xml_node Datensatz();

    // "Fehler" = code, "Fehlermeldung" = meldung (German; "" beside 0).
    void Fehler(int code, std::string_view meldung);

    // Field elements, appended to a record (or the header) in call order.
    static void Text(pugi::xml_node satz, const char* name, std::string_view text);
    static void Ganzzahl(pugi::xml_node satz, const char* name, long long wert);
    // Integer hundredths in the configured decimal separator: "1234,56".
    void Betrag(pugi::xml_node satz, const char* name, long long hundertstel) const;

    // The document: "<?xml" is the first byte, no BOM, nothing before it.
    std::string Dokument() const;
    // HTTP 200, "text/xml; charset=UTF-8".
    TAntwort Antwort() const;

    // The error answer: Fehler 1 (or code), the message, and each named count as "0".
    static TAntwort FehlerAntwort(TAusgabeformat format, std::string_view meldung,
                                  std::initializer_list<const char*> zaehler = {"Datensaetze"},
                                  int code = 1);

private:
    TAusgabeformat format;
    pugi::xml_document dokument;
    pugi::xml_node wurzel;
    pugi::xml_node kopf;
};
