// The boundary of the 8-bit code page: answer bodies decoded by their declared charset and
// reduced to Windows-1252, bytes to text and back, and the entity layer on such texts.

#include "frame/Entitaeten.h"
#include "fuzz/Fuzzhilfe.h"
#include "platform/Cp1252.h"
#include "platform/HttpClient.h"

namespace {

const char* const inhaltsarten[] = {
    "text/xml",
    "text/xml; charset=windows-1252",
    "text/xml; charset=UTF-8",
    "text/html; charset=\"iso-8859-1\"",
    "text/plain; charset=us-ascii",
    "text/plain; charset=utf-16",
    "text/plain; charset=koi8-r",
    "text/plain; charset=",
    "text/plain;charset=latin1;format=flowed",
};

bool InCodeseite(const QString& text) {
    return Cp1252::ZuText(Cp1252::ZuBytes(text)) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QByteArray eingabe = Fuzz::Bytes(daten, groesse);
    const int wahl = Fuzz::Wahl(eingabe, std::size(inhaltsarten));

    THttpAntwort antwort;
    antwort.Body = eingabe.mid(1);
    antwort.ContentType = inhaltsarten[wahl];
    const QString text = antwort.Text();
    KT_REGEL(InCodeseite(text));

    // Bytes are text one to one: nothing is lost on the way back.
    const QString roh = Cp1252::ZuText(antwort.Body);
    KT_REGEL(roh.size() == antwort.Body.size());
    KT_REGEL(Cp1252::ZuBytes(roh) == antwort.Body);
    KT_REGEL(Cp1252::Filtern(roh) == roh);

    // Any text, surrogates included, lands in the code page, one "?" per character.
    const QString beliebig = QString::fromUtf8(antwort.Body);
    const QString gefiltert = Cp1252::Filtern(beliebig);
    KT_REGEL(InCodeseite(gefiltert));
    KT_REGEL(gefiltert == Cp1252::ZuText(Cp1252::ZuBytes(beliebig)));
    KT_REGEL(gefiltert.size() <= beliebig.size());

    const QString kodiert = EncodeEntities(roh);
    KT_REGEL(!kodiert.contains(u'<') && !kodiert.contains(u'"') && !kodiert.contains(u'\''));
    // Encoding then decoding gives the text back where it held no entity-like text and no
    // lone line breaks of its own.
    if (!roh.contains(u'&') && !roh.contains(u'\r') && !roh.contains(u'\n') &&
        !roh.contains(QLatin1String("<br>")))
        KT_REGEL(DecodeEntities(kodiert) == roh);
    const QString zeile = DecodeEntitiesOneLine(roh);
    KT_REGEL(!zeile.contains(u'\n') && !zeile.contains(u'\r'));
    DecodeEntities(roh);
    return 0;
}
