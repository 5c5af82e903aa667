// A server answer as the program checks and reads it: the body through the code page, the
// header check that decides whether an answer is usable, and the element accessors, the
// entity and number reads and the option lists that the list readers apply to records.

#include "articles/Eigenschaften.h"
#include "frame/AntwortPruefung.h"
#include "frame/Entitaeten.h"
#include "frame/Zahlen.h"
#include "fuzz/Fuzzhilfe.h"
#include "platform/HttpClient.h"

#include <QLocale>

namespace {

void FeldLesen(const TXmlKnoten& feld) {
    const QString text = feld.Text();
    DecodeEntities(text);
    DecodeEntitiesOneLine(text);
    StrToIntDef(text, 0);
    FormatNumberOr("0.00", text, QString());
    FormatNumberForServer("0.0000", text);
    for (const TEigenschaftsDefinition& definition : DefinitionenLesen(DecodeEntities(text))) {
        definition.Zellen(6);
        Auswahlen(definition.Auswahl());
        EigenschaftsArt(definition.Art());
    }
}

// Records after the header, as the list readers walk them; a child that the count names
// must be there, one past the count must not.
void DatensaetzeLesen(const TXmlKnoten& wurzel) {
    const int anzahl = wurzel.ChildCount();
    KT_REGEL(wurzel.Child(anzahl).IsNull());
    KT_REGEL(wurzel.Child(-1).IsNull());
    for (int i = 0; i < anzahl; ++i) {
        const TXmlKnoten satz = wurzel.Child(i);
        KT_REGEL(!satz.IsNull());
        const int felder = satz.ChildCount();
        for (int j = 0; j < felder; ++j) {
            const TXmlKnoten feld = satz.Child(j);
            KT_REGEL(!feld.IsNull());
            KT_REGEL(!satz.ChildNode(feld.NodeName()).IsNull());
            FeldLesen(feld);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    THttpAntwort antwort;
    antwort.Body = Fuzz::Bytes(daten, groesse);
    antwort.ContentType = "text/xml; charset=windows-1252";
    const QString text = antwort.Text();

    TXMLDocument pruefung;
    const TPruefErgebnis ergebnis = AntwortPruefen(text, pruefung);
    // A usable answer is a read document whose header says "no error".
    if (!ergebnis.Unbrauchbar) {
        KT_REGEL(pruefung.Active());
        KT_REGEL(StrToInt(pruefung.DocumentElement().Child(0).ChildText("Fehler")) == 0);
    }
    KT_REGEL(ergebnis.Unbrauchbar || !ergebnis.FensterZeigen);

    TXMLDocument liste;
    try {
        liste.LoadFromText(text);
    } catch (const EXmlFehler&) {
        KT_REGEL(!liste.Active() && !pruefung.Active());
        return 0;
    }
    DatensaetzeLesen(liste.DocumentElement());
    return 0;
}
