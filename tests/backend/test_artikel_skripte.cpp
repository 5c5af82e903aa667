#include "backend/BackendAufruf.h"
#include "backend/BackendProzess.h"
#include "backend/XmlAntworten.h"
#include "frame/Entitaeten.h"

#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Every script path below is this prefix plus a script name. File downloads use paths under
// /anlagen instead and go through Datei.
const QByteArray artikelPfad = "/programm/funktionen_xml/artikel/";
const QByteArray listePfad = artikelPfad + "artikel_anzeigen.php";

// The demo catalogue: 321 articles, RP999 (id 9) the only blocked one.
constexpr int sichtbar = 320;

// Every login in this file goes through this wrapper. Customer numbers 10001 to 10003 are used,
// and also an empty number for the unauthenticated case.
QString Passwort(const QString& nummer) {
    return Testpasswort(nummer);
}

// Builds the directory filter as the list request's benutzerfilter, with the same number t in all
// three directory columns. The second and third columns are also required to be != 0, so for t = 0
// only the first column can match. The rejected variants in ungueltigeFelder_data (differing
// numbers, a pattern, an appended clause) show that the server accepts only this exact shape.
QString VerzeichnisFilter(const QString& t) {
    return "(WebshopVerzeichnisID LIKE '" + t + "') OR (WebshopVerzeichnisID2 LIKE '" + t +
           "' AND WebshopVerzeichnisID2 != 0) OR (WebshopVerzeichnisID3 LIKE '" + t +
           "' AND WebshopVerzeichnisID3 != 0)";
}

// The fields of the article window's list request, in its order.
TFelder Listenfelder(const QString& feld, const QString& begriff, const QString& limit,
                     const QString& filter = {}) {
    // Starts with benutzer 10001, the same customer Liste logs in as; a different benutzer is
    // rejected (see the "fremder Benutzer" row). feld, begriff and benutzerfilter are left out
    // when empty rather than sent empty. limit, order1 and order2 are always sent in this order.
    TFelder felder{{"benutzer", "10001"}};
    if (!feld.isEmpty())
        felder.push_back({"feld", feld});
    if (!begriff.isEmpty())
        felder.push_back({"begriff", begriff});
    felder.push_back({"limit", limit});
    felder.push_back({"order1", "Artikelnummer"});
    felder.push_back({"order2", "ASC"});
    if (!filter.isEmpty())
        felder.push_back({"benutzerfilter", filter});
    return felder;
}

// Compares UTF-8 bytes rather than QString's own ordering. For example '_' (0x5F) is above the
// digits, so ZB100 comes before ZB_SET1, as listeReihenfolgeUndFarben expects.
QStringList Sortiert(QStringList liste) {
    std::sort(liste.begin(), liste.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    return liste;
}

} // namespace

// Each private slot is one Qt Test function, and a slot with a _data twin runs once for each row
// that twin adds.
class TestArtikelSkripte : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before every other slot; a failed QVERIFY here skips the whole test
    // object.
    void initTestCase();

    void listeSeiten_data();
    void listeSeiten();
    void listeReihenfolgeUndFarben();
    void listeInhalt();
    void suchfeld_data();
    void suchfeld();
    void suchbegriffNurAlsDaten();
    void suchformFolgtDemArtikel();
    void benutzerfilter_data();
    void benutzerfilter();
    void ungueltigeFelder_data();
    void ungueltigeFelder();

    void verzeichnisEbene_data();
    void verzeichnisEbene();
    void verzeichnisBaum();
    void verzeichnisBaumOhneZyklen();

    void detail();
    void detailFavoritJeKunde_data();
    void detailFavoritJeKunde();
    void detailUnbekannt_data();
    void detailUnbekannt();
    void webshopBeschreibungFuerDenBrowser();
    void webshopBilderVorhanden();
    void favoriten();

    void anlagenListe();
    void bilderListe();
    void dateien_data();
    void dateien();
    void feindlicheNamen_data();
    void feindlicheNamen();

    void preise_data();
    void preise();
    void preisOhneId_data();
    void preisOhneId();
    void preisMitPunkt();

    void zubehoer_data();
    void zubehoer();
    void zubehoerGesperrtAusgelassen();
    void zubehoerAlsFilter();
    void positionsdetail_data();
    void positionsdetail();

    void methoden_data();
    void methoden();
    void demokatalog();
    void artikelmasse();

private:
    // Places each server's data folder under the shared temporary folder by name and hands over
    // the shared certificate folder. zertifikate must therefore be set before the first call.
    bool Starten(BackendProzess& server, const QString& name, const QStringList& optionen);
    // Posts to haupt unless another server is given, logging in as `nummer` with that customer's
    // test password. A non-200 answer or a different content type gives a TXml with Gelesen false.
    TXml Skript(const QByteArray& pfad, const TFelder& felder, const QString& nummer = "10001",
                const BackendProzess* server = nullptr) const;
    // The list script is always called as customer 10001, which matches the benutzer that
    // Listenfelder puts in.
    TXml Liste(const TFelder& felder, const BackendProzess* server = nullptr) const;
    // A download from haupt; the caller passes an already URL-encoded path.
    TErgebnis Datei(const QByteArray& ziel, const QString& nummer = "10001") const;

    // Declared before both servers, so it is destroyed after them: the folders are removed only
    // once both server destructors have run.
    QTemporaryDir ordner;
    QString zertifikate;
    BackendProzess haupt;
    BackendProzess masse; // 2,500 further articles, "." as decimal separator
};

bool TestArtikelSkripte::Starten(BackendProzess& server, const QString& name,
                                 const QStringList& optionen) {
    return DemokundenStarten(server, ordner.filePath(name), zertifikate, optionen);
}

TXml TestArtikelSkripte::Skript(const QByteArray& pfad, const TFelder& felder,
                                const QString& nummer, const BackendProzess* server) const {
    return XmlLesen(Posten(server ? *server : haupt, pfad, nummer, Passwort(nummer), felder));
}

TXml TestArtikelSkripte::Liste(const TFelder& felder, const BackendProzess* server) const {
    return Skript(listePfad, felder, "10001", server);
}

TErgebnis TestArtikelSkripte::Datei(const QByteArray& ziel, const QString& nummer) const {
    return Holen(haupt, ziel, nummer, Passwort(nummer));
}

void TestArtikelSkripte::initTestCase() {
    QVERIFY(ordner.isValid());
    zertifikate = ordner.filePath("zertifikate");
    QVERIFY(BackendProzess::ZertifikateErzeugen(zertifikate));
    QVERIFY(Starten(haupt, "haupt", {}));
    // Both servers have to come up, because a failure here ends the whole run; preisMitPunkt and
    // artikelmasse depend on this one.
    QVERIFY(Starten(masse, "masse", {"--artikelmasse", "2500", "--dezimal", "."}));
}

// ---- The list ----------------------------------------------------------------------------

void TestArtikelSkripte::listeSeiten_data() {
    // limit is "offset,count". For "311,15" only 320 − 311 = 9 visible articles remain. Offsets of
    // 320 and above give no rows, "0,1000" is the largest allowed page (0,1001 is rejected in
    // ungueltigeFelder_data), and a count of 0 is accepted and gives 0 rows.
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("datensaetze");
    QTest::addColumn<QString>("erste");

    QTest::newRow("erste Seite") << "0,15" << 15 << "AL1001";
    QTest::newRow("zweite Seite") << "15,15" << 15 << "AL1016";
    QTest::newRow("letzte, kürzere Seite") << "311,15" << 9 << "ST4036";
    QTest::newRow("hinter dem Ende") << "320,15" << 0 << "";
    QTest::newRow("weit hinter dem Ende") << "100000,5" << 0 << "";
    QTest::newRow("größte Seite") << "0,1000" << sichtbar << "AL1001";
    QTest::newRow("leere Seite") << "5,0" << 0 << "";
}

void TestArtikelSkripte::listeSeiten() {
    QFETCH(QString, limit);
    QFETCH(int, datensaetze);
    QFETCH(QString, erste);

    const TXml xml = Liste(Listenfelder("", "", limit));

    // DatensaetzeGefiltert is the total number of matches whatever the page, while Datensaetze
    // counts the rows in this answer only.
    QVERIFY(xml.Gelesen);
    QCOMPARE(xml.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(xml.Kopf.value("Fehlermeldung"), QString());
    QCOMPARE(xml.Kopf.value("DatensaetzeGefiltert"), QString::number(sichtbar));
    QCOMPARE(xml.Kopf.value("Datensaetze"), QString::number(datensaetze));
    QCOMPARE(xml.Saetze.size(), datensaetze);
    // With no rows there is no first article number to compare, so empty pages check only the
    // counts.
    if (datensaetze > 0)
        QCOMPARE(xml.Saetze.first().value("Artikelnummer"), erste);
}

void TestArtikelSkripte::listeReihenfolgeUndFarben() {
    const TXml alle = Liste(Listenfelder("", "", "0,1000"));
    const QStringList nummern = alle.Spalte("Artikelnummer");
    // The full list must already be in byte-wise ascending order, which is the order order1 =
    // Artikelnummer and order2 = ASC ask for.
    QCOMPARE(nummern, Sortiert(nummern));
    // As many distinct numbers as visible articles means no article appears twice.
    QCOMPARE(QSet<QString>(nummern.begin(), nummern.end()).size(), sichtbar);
    QVERIFY(!nummern.contains("RP999"));
    // 120 numbers have the form AL1 followed by exactly three digits.
    QCOMPARE(nummern.filter(QRegularExpression("^AL1\\d{3}$")).size(), 120);
    // ZB_SET1 must come directly after ZB100: the '_' has to sort above the digits and must not
    // act as a placeholder.
    QCOMPARE(nummern.indexOf("ZB100") + 1, nummern.indexOf("ZB_SET1"));
    QCOMPARE(alle.Spalte("FarbeSchrift"), QStringList(sichtbar, "0"));
    QCOMPARE(alle.Spalte("FarbeHintergrund"), QStringList(sichtbar, "16777215"));

    // Paged requests give the same order as the whole list.
    QStringList seitenweise;
    // Pages of 40 at offsets 0, 40, … 280 are 8 pages that together cover exactly 320 rows, so
    // joining them has to reproduce the single large answer.
    for (int erster = 0; erster < sichtbar; erster += 40)
        seitenweise
            << Liste(Listenfelder("", "", QString("%1,40").arg(erster))).Spalte("Artikelnummer");
    QCOMPARE(seitenweise, nummern);

    // The multi-entry lookup sees the blocked article too, grey on white.
    TFelder felder = Listenfelder("", "", "0,1000");
    felder.push_back({"gesperrteartikel", "1"});
    const TXml mitGesperrten = Liste(felder);
    QCOMPARE(mitGesperrten.Kopf.value("DatensaetzeGefiltert"), QString::number(sichtbar + 1));
    // The blocked row is found by its ID, not by its position in the list.
    const auto gesperrt = mitGesperrten.Saetze.at(mitGesperrten.Spalte("ID").indexOf("9"));
    QCOMPARE(gesperrt.value("Artikelnummer"), QStringLiteral("RP999"));
    QCOMPARE(gesperrt.value("FarbeSchrift"), QStringLiteral("8421504"));
    QCOMPARE(gesperrt.value("FarbeHintergrund"), QStringLiteral("16777215"));
}

void TestArtikelSkripte::listeInhalt() {
    const TXml xml = Liste(Listenfelder("Artikelnummer", "ZB100", "0,15"));

    QCOMPARE(xml.Saetze.size(), 1);
    const TSatz& satz = xml.Saetze.first();
    // QMap returns its keys sorted alphabetically, so this checks that the record has exactly
    // these five elements, not the order they had in the XML.
    QCOMPARE(satz.keys(), (QStringList{"Artikelnummer", "Beschreibung", "FarbeHintergrund",
                                       "FarbeSchrift", "ID"}));
    QCOMPARE(satz.value("ID"), QStringLiteral("1"));
    // Entity-encoded as stored; the list shows it through the client's decoding.
    QCOMPARE(satz.value("Beschreibung"),
             QStringLiteral("Gurtwickler Aufputz&lt;br&gt;für Gurtbreite 23 mm, Gurtlänge 5 "
                            "m&lt;br&gt;Gehäuse weiß &amp; Abdeckblende grau"));
    // The one-line decoding runs first on the still-encoded text and full decoding second. The
    // expected text shows that each &lt;br&gt; turned into a single space and &amp; into a plain
    // &.
    QCOMPARE(DecodeEntities(DecodeEntitiesOneLine(satz.value("Beschreibung"))),
             QStringLiteral("Gurtwickler Aufputz für Gurtbreite 23 mm, Gurtlänge 5 m Gehäuse "
                            "weiß & Abdeckblende grau"));
}

// Rows with {"*N"} check only the count. Together the rows fix the search rules: '%' is a wildcard
// but none is added automatically, '_' is taken literally, case is ignored including for umlauts,
// and &amp; and line breaks are searched in their decoded form. With an empty feld the term is
// ignored entirely, and Favoriten ignores the term.
void TestArtikelSkripte::suchfeld_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("begriff");
    QTest::addColumn<bool>("gesperrte");
    QTest::addColumn<QStringList>("nummern"); // expected, in list order; {"*N"} = N matches

    const QStringList rp{"RP200", "RP210", "RP220", "RP230", "RP240"};
    QTest::newRow("ohne feld: keine Bedingung") << ""
                                                << "RP%" << false << QStringList{"*320"};
    QTest::newRow("Stern als Prozent") << "Artikelnummer/Beschreibung"
                                       << "RP%" << false << rp;
    QTest::newRow("ohne Rücksicht auf Groß/klein") << "Artikelnummer"
                                                   << "rp2%" << false << rp;
    QTest::newRow("ganze Nummer genau einmal") << "Artikelnummer/Beschreibung"
                                               << "RP200" << false << QStringList{"RP200"};
    QTest::newRow("kein angehängtes Prozent") << "Artikelnummer"
                                              << "RP20" << false << QStringList{};
    QTest::newRow("Unterstrich kein Platzhalter") << "Artikelnummer"
                                                  << "RP_00" << false << QStringList{};
    QTest::newRow("Unterstrich statt Buchstabe") << "Artikelnummer"
                                                 << "Z_100" << false << QStringList{};
    QTest::newRow("Unterstrich wörtlich") << "Artikelnummer"
                                          << "zb_set1" << false << QStringList{"ZB_SET1"};
    QTest::newRow("Unterstrich wörtlich mit Prozent") << "Artikelnummer"
                                                      << "ZB_%" << false << QStringList{"ZB_SET1"};
    QTest::newRow("Prozent mitten drin") << "Artikelnummer"
                                         << "Z%1" << false << QStringList{"ZB_SET1"};
    QTest::newRow("nur Prozent") << "Artikelnummer/Beschreibung"
                                 << "%" << false << QStringList{"*320"};
    QTest::newRow("Beschreibung mit &") << "Beschreibung"
                                        << "%weiß & Abdeckblende%" << false << QStringList{"ZB100"};
    QTest::newRow("Umlaut ohne Rücksicht auf Groß/klein")
        << "Beschreibung"
        << "%GEHÄUSE WEIß%" << false << QStringList{"ZB100"};
    QTest::newRow("Euro-Zeichen") << "Beschreibung"
                                  << "%: 60,00 €%" << false << QStringList{"RP200"};
    QTest::newRow("Zeilenumbruch als Leerzeichen")
        << "Beschreibung"
        << "gurtwickler aufputz für%" << false << QStringList{"ZB100"};
    QTest::newRow("Beschreibung ohne Nummer") << "Beschreibung"
                                              << "RP%" << false << QStringList{};
    QTest::newRow("gesperrt nicht gefunden") << "Artikelnummer/Beschreibung"
                                             << "rp999" << false << QStringList{};
    QTest::newRow("gesperrt in der Mehrfacheingabe") << "Artikelnummer/Beschreibung"
                                                     << "rp999" << true << QStringList{"RP999"};
    QTest::newRow("Präfix mit gesperrtem") << "Artikelnummer/Beschreibung"
                                           << "RP%" << true << (rp + QStringList{"RP999"});
    QTest::newRow("[ALLE ANZEIGEN]") << "WebshopVerzeichnisID"
                                     << "" << false << QStringList{"*320"};
    // [HAUPTVERZEICHNIS] is directory 0, which matches only articles whose first directory column
    // is 0.
    QTest::newRow("[HAUPTVERZEICHNIS]") << "WebshopVerzeichnisID"
                                        << "0" << false << QStringList{"KA001", "MT100", "MU002"};
    // Directory 311 is found through each of the three columns, one per matching article.
    QTest::newRow("Verzeichnis in allen drei Spalten")
        << "WebshopVerzeichnisID"
        << "311" << false << QStringList{"HS311", "HS315"};
    QTest::newRow("Verzeichnis 40") << "WebshopVerzeichnisID"
                                    << "40" << false << QStringList{"*44"};
    QTest::newRow("Verzeichnis ohne Artikel") << "WebshopVerzeichnisID"
                                              << "30" << false << QStringList{};
    QTest::newRow("Favoriten") << "Favoriten"
                               << "" << false << QStringList{"MO310", "RP210", "ZB100"};
    QTest::newRow("Favoriten ohne Begriff")
        << "Favoriten"
        << "XYZ%" << false << QStringList{"MO310", "RP210", "ZB100"};
}

void TestArtikelSkripte::suchfeld() {
    QFETCH(QString, feld);
    QFETCH(QString, begriff);
    QFETCH(bool, gesperrte);
    QFETCH(QStringList, nummern);

    TFelder felder = Listenfelder(feld, begriff, "0,1000");
    if (gesperrte)
        felder.push_back({"gesperrteartikel", "1"});
    const TXml xml = Liste(felder);

    QVERIFY(xml.Gelesen);
    QCOMPARE(xml.Kopf.value("Fehler"), QStringLiteral("0"));
    // A single entry starting with '*' means only the count is compared, for example "*320" means
    // 320 matches and 320 rows on this 0,1000 page.
    if (nummern.size() == 1 && nummern.first().startsWith('*')) {
        QCOMPARE(xml.Kopf.value("DatensaetzeGefiltert"), nummern.first().mid(1));
        QCOMPARE(xml.Saetze.size(), nummern.first().mid(1).toInt());
    } else {
        QCOMPARE(xml.Spalte("Artikelnummer"), nummern);
        QCOMPARE(xml.Kopf.value("DatensaetzeGefiltert"), QString::number(nummern.size()));
    }
}

void TestArtikelSkripte::suchbegriffNurAlsDaten() {
    // Quotes, comment marks and SQL words are data: they match nothing and break nothing.
    const QStringList begriffe{"x' OR '1'='1",         "%' OR 1=1 --", "'; DROP TABLE artikel; --",
                               "RP200\" OR \"1\"=\"1", "\\",           "%\\%",
                               "RP%' ESCAPE '",        "%') OR (1=1"};
    for (const QString& begriff : begriffe) {
        const TXml xml = Liste(Listenfelder("Artikelnummer/Beschreibung", begriff, "0,15"));
        QVERIFY2(xml.Gelesen, qPrintable(begriff));
        QCOMPARE(xml.Kopf.value("Fehler"), QStringLiteral("0"));
        QCOMPARE(xml.Kopf.value("DatensaetzeGefiltert"), QStringLiteral("0"));
    }
    // The table still has 321 rows after every attempt, so no term changed it.
    QCOMPARE(Abfrage(haupt.Datenbank(), "SELECT COUNT(*) FROM artikel"), QByteArray("321"));
}

void TestArtikelSkripte::suchformFolgtDemArtikel() {
    // Articles written by another connection are found like the demo ones, and a change of
    // their text changes what they are found by.
    const auto treffer = [this](const QString& begriff) {
        return Liste(Listenfelder("Beschreibung", begriff, "0,15")).Spalte("Artikelnummer");
    };
    // The article goes straight into the database, not through the server, so the searches below
    // pass only if the server's search data follows changes to artikel.
    QVERIFY(Schreiben(haupt.Datenbank(),
                      "INSERT INTO artikel (id, artikelnummer, beschreibung, preisart) VALUES "
                      "(5000, 'TEST1', 'Prüfartikel &amp; Ölwanne&lt;br&gt;zweite Zeile', 1)"));
    // The term is in capitals and writes the stored &amp; and &lt;br&gt; as '&' and a space, so it
    // matches only against the decoded, case-folded text.
    QCOMPARE(treffer("PRÜFARTIKEL & ÖLWANNE ZWEITE%"), QStringList{"TEST1"});
    QVERIFY(Schreiben(haupt.Datenbank(),
                      "UPDATE artikel SET beschreibung = 'Neuer Text' WHERE id = 5000"));
    // After the update the old wording finds nothing; a stale search entry would still return
    // TEST1.
    QCOMPARE(treffer("prüfartikel%"), QStringList{});
    QCOMPARE(treffer("neuer text"), QStringList{"TEST1"});
    QVERIFY(Schreiben(haupt.Datenbank(), "DELETE FROM artikel WHERE id = 5000"));
    QCOMPARE(treffer("neuer text"), QStringList{});
    // After the delete the search table again has 321 rows, one for each article, so the insert
    // and delete left nothing behind.
    QCOMPARE(Abfrage(haupt.Datenbank(), "SELECT COUNT(*) FROM artikel_suche"), QByteArray("321"));
}

// Each row combines an optional search (feld and begriff) with a benutzerfilter, and the result
// has to satisfy both.
void TestArtikelSkripte::benutzerfilter_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("begriff");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nummern");

    QTest::newRow("Verzeichnisfilter")
        << "WebshopVerzeichnisID"
        << "311" << VerzeichnisFilter("311") << QStringList{"HS311", "HS315"};
    QTest::newRow("Verzeichnisfilter allein")
        << ""
        << "" << VerzeichnisFilter("13") << QStringList{"FS120", "IS510", "ZB100", "ZB_SET1"};
    QTest::newRow("Hauptverzeichnis")
        << "WebshopVerzeichnisID"
        << "0" << VerzeichnisFilter("0") << QStringList{"KA001", "MT100", "MU002"};
    // The HS% search within directory 40 returns only the two HS articles there.
    QTest::newRow("mit Suche verknüpft")
        << "Artikelnummer"
        << "HS%" << VerzeichnisFilter("40") << QStringList{"HS311", "HS315"};
    // Directory 311 by search and directory 13 by filter have no article in common, so the result
    // is empty, not an error.
    QTest::newRow("Verzeichnis und anderer Filter")
        << "WebshopVerzeichnisID"
        << "311" << VerzeichnisFilter("13") << QStringList{};
    // An ID list starts with a space, the way zubehoerAlsFilter builds it. The same list without
    // the leading space is rejected in ungueltigeFelder_data.
    QTest::newRow("Zubehörfilter") << ""
                                   << ""
                                   << " (ID = 14 OR ID = 16)" << QStringList{"HS311", "WS401"};
    QTest::newRow("Zubehörfilter mit einer ID") << ""
                                                << ""
                                                << " (ID = 12)" << QStringList{"MO310"};
    // The blocked article 9 is dropped from an ID list, so only ZB100 (ID 1) is left.
    QTest::newRow("Zubehörfilter ohne Gesperrte") << ""
                                                  << ""
                                                  << " (ID = 9 OR ID = 1)" << QStringList{"ZB100"};
    QTest::newRow("Zubehörfilter unbekannte ID") << ""
                                                 << ""
                                                 << " (ID = 99999)" << QStringList{};
}

void TestArtikelSkripte::benutzerfilter() {
    QFETCH(QString, feld);
    QFETCH(QString, begriff);
    QFETCH(QString, filter);
    QFETCH(QStringList, nummern);

    // A page of 50 holds every expected match, so the names and the total are compared in full.
    const TXml xml = Liste(Listenfelder(feld, begriff, "0,50", filter));

    QCOMPARE(xml.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(xml.Spalte("Artikelnummer"), nummern);
    QCOMPARE(xml.Kopf.value("DatensaetzeGefiltert"), QString::number(nummern.size()));
}

void TestArtikelSkripte::ungueltigeFelder_data() {
    QTest::addColumn<TFelder>("felder");

    // Takes a valid request (RP% on the first page of 15) and replaces the named field in place,
    // keeping its position, or appends it if it is missing. Each row then differs from a valid
    // request in exactly one field.
    const auto mit = [](const QString& name, const QString& wert) {
        TFelder felder = Listenfelder("Artikelnummer/Beschreibung", "RP%", "0,15");
        for (auto& feld : felder) {
            if (feld.first == name) {
                feld.second = wert;
                return felder;
            }
        }
        felder.push_back({name, wert});
        return felder;
    };
    QTest::newRow("order1 mit SQL") << mit("order1", "Artikelnummer; DROP TABLE artikel");
    QTest::newRow("order1 andere Spalte") << mit("order1", "Beschreibung");
    QTest::newRow("order2 DESC") << mit("order2", "DESC");
    // This request lacks limit, benutzer, order1 and order2 entirely, instead of changing one of
    // them.
    QTest::newRow("limit fehlt") << TFelder{{"feld", "Artikelnummer"}, {"begriff", "RP%"}};
    QTest::newRow("limit ohne Komma") << mit("limit", "15");
    QTest::newRow("limit mit Leerzeichen") << mit("limit", "0, 15");
    QTest::newRow("limit negativ") << mit("limit", "-1,15");
    QTest::newRow("limit mit SQL") << mit("limit", "0,15; DELETE FROM artikel");
    QTest::newRow("limit zu groß") << mit("limit", "0,1001");
    QTest::newRow("limit drei Zahlen") << mit("limit", "0,15,3");
    QTest::newRow("feld unbekannt") << mit("feld", "ID");
    QTest::newRow("feld klein geschrieben") << mit("feld", "artikelnummer");
    QTest::newRow("feld mit SQL") << mit("feld", "Artikelnummer OR 1=1 OR Artikelnummer");
    // Here the directory number itself carries extra SQL, not the filter.
    QTest::newRow("Verzeichnis keine Zahl")
        << Listenfelder("WebshopVerzeichnisID", "40 OR 1=1", "0,15");
    QTest::newRow("Verzeichnisfilter mit SQL")
        << mit("benutzerfilter", "(WebshopVerzeichnisID LIKE '40') OR 1=1");
    QTest::newRow("Verzeichnisfilter verschiedene Nummern")
        << mit("benutzerfilter", VerzeichnisFilter("40").replace("ID3 LIKE '40'", "ID3 LIKE '41'"));
    QTest::newRow("Verzeichnisfilter mit Muster") << mit("benutzerfilter", VerzeichnisFilter("%"));
    QTest::newRow("Verzeichnisfilter angehängt")
        << mit("benutzerfilter", VerzeichnisFilter("40") + " OR 1=1");
    QTest::newRow("ID-Liste mit SQL") << mit("benutzerfilter", " (ID = 1 OR 1=1)");
    QTest::newRow("ID-Liste ohne Leerzeichen") << mit("benutzerfilter", "(ID = 1)");
    QTest::newRow("ID-Liste offen") << mit("benutzerfilter", " (ID = 1");
    QTest::newRow("ID-Liste doppelt") << mit("benutzerfilter", " (ID = 1) OR (ID = 2)");
    QTest::newRow("ID-Liste leer") << mit("benutzerfilter", " ()");
    QTest::newRow("Filter beliebig") << mit("benutzerfilter", "1=1");
    QTest::newRow("fremder Benutzer") << mit("benutzer", "10002");
    QTest::newRow("Steuerzeichen im Begriff") << mit("begriff", "RP\t%");
    QTest::newRow("Begriff zu lang") << mit("begriff", QString(201, 'R'));
}

void TestArtikelSkripte::ungueltigeFelder() {
    QFETCH(TFelder, felder);

    const TXml xml = Liste(felder);

    QVERIFY(xml.Gelesen);
    // A rejected request is a well-formed XML answer with Fehler 1, a message, both counts at 0
    // and no records, not an HTTP error.
    QCOMPARE(xml.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY(!xml.Kopf.value("Fehlermeldung").isEmpty());
    QCOMPARE(xml.Kopf.value("Datensaetze"), QStringLiteral("0"));
    QCOMPARE(xml.Kopf.value("DatensaetzeGefiltert"), QStringLiteral("0"));
    QVERIFY(xml.Saetze.isEmpty());
    // The article count is still 321, so none of the injected statements ran.
    QCOMPARE(Abfrage(haupt.Datenbank(), "SELECT COUNT(*) FROM artikel"), QByteArray("321"));
}

// ---- Directories -----------------------------------------------------------------------

void TestArtikelSkripte::verzeichnisEbene_data() {
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QStringList>("zeilen"); // ListenID/ID/OberlistenID/Verzeichnis

    // The top level starts with three pseudo-entries whose keys are all 0, then the real
    // directories. Each lower level starts with a ".." entry whose ListenID and ID are the
    // requested level and whose OberlistenID is that level's parent, for example 31/31/30 for
    // level 31.
    QTest::newRow("oberste Ebene")
        << QByteArray("0") << "0"
        << QStringList{"0/0/0/[HAUPTVERZEICHNIS]", "0/0/0/[ALLE ANZEIGEN]", "0/0/0/[FAVORITEN]",
                       "10/10/0/Rollläden",        "20/20/0/Sonnenschutz",  "30/30/0/Antriebe",
                       "40/40/0/Steuerungen"};
    QTest::newRow("zweite Ebene") << QByteArray("10") << "0"
                                  << QStringList{"10/10/0/..", "11/11/10/Aluminium-Profile",
                                                 "12/12/10/Kunststoff-Profile", "13/13/10/Zubehör"};
    QTest::newRow("dritte Ebene darunter")
        << QByteArray("31") << "0" << QStringList{"31/31/30/..", "311/311/31/Handsender"};
    // A level without subdirectories and the unknown level 99 both return no rows with Fehler 0;
    // only a value that is not a number, or is empty, sets Fehler 1.
    QTest::newRow("ohne Unterverzeichnisse") << QByteArray("311") << "0" << QStringList{};
    QTest::newRow("unbekannt") << QByteArray("99") << "0" << QStringList{};
    QTest::newRow("keine Zahl") << QByteArray("abc") << "1" << QStringList{};
    // %20 is a URL-encoded space, so the server receives "0 OR 1=1".
    QTest::newRow("mit SQL") << QByteArray("0%20OR%201=1") << "1" << QStringList{};
    QTest::newRow("leer") << QByteArray("") << "1" << QStringList{};
}

void TestArtikelSkripte::verzeichnisEbene() {
    QFETCH(QByteArray, liste);
    QFETCH(QString, fehler);
    QFETCH(QStringList, zeilen);

    // Unlike the list, this script is fetched with GET and takes the level as a query parameter.
    const TXml xml = XmlLesen(
        Holen(haupt, artikelPfad + "artikel_verzeichnis_anzeigen.php?neueoberlistenid=" + liste,
              "10001", Passwort("10001")));

    QVERIFY(xml.Gelesen);
    QCOMPARE(xml.Kopf.value("Fehler"), fehler);
    QCOMPARE(xml.Kopf.value("Datensaetze"), QString::number(zeilen.size()));
    QStringList gelesen;
    for (const auto& satz : xml.Saetze)
        gelesen << satz.value("ListenID") + "/" + satz.value("ID") + "/" +
                       satz.value("OberlistenID") + "/" + satz.value("Verzeichnis");
    QCOMPARE(gelesen, zeilen);
}

void TestArtikelSkripte::verzeichnisBaum() {
    const TXml xml = XmlLesen(Holen(haupt, artikelPfad + "artikel_verzeichnis_anzeigen_baum.php",
                                    "10001", Passwort("10001")));

    QVERIFY(xml.Gelesen);
    // Ten directories; the pseudo-entries of the top level are not part of the tree.
    QCOMPARE(xml.Kopf.value("Datensaetze"), QStringLiteral("10"));
    // Both sides are sorted because the tree answer promises no order.
    QCOMPARE(Sortiert(xml.Spalte("ID")),
             Sortiert({"10", "11", "12", "13", "20", "30", "31", "311", "32", "40"}));
    // The client's recursion from key 0 reaches every record once and ends.
    QStringList erreicht;
    // Walks the tree as the client's recursion does. It starts at parent key 0, takes every record
    // whose OberlistenID is the current key, and queues that record's ListenID. The size guard
    // stops the walk if a cycle made records reachable again and again, so exactly 10 reached
    // means each record was reached once.
    QStringList offen{"0"};
    while (!offen.isEmpty() && erreicht.size() <= xml.Saetze.size()) {
        const QString schluessel = offen.takeFirst();
        for (const auto& satz : xml.Saetze) {
            // A ListenID of 0 would queue the root key again and restart the walk from the top.
            QVERIFY(satz.value("ListenID") != "0");
            if (satz.value("OberlistenID") == schluessel) {
                erreicht << satz.value("ID");
                offen << satz.value("ListenID");
            }
        }
    }
    QCOMPARE(erreicht.size(), 10);
}

void TestArtikelSkripte::verzeichnisBaumOhneZyklen() {
    // Two directories that are each other's parent, and one below a missing parent.
    QVERIFY(Schreiben(haupt.Datenbank(),
                      "INSERT INTO verzeichnisse (id, listen_id, oberlisten_id, name, sort) "
                      "VALUES (900, 900, 901, 'Kreis A', 0), (901, 901, 900, 'Kreis B', 0), "
                      "(902, 902, 777, 'Waise', 0)"));
    // Fetched before the cleanup, so the answer reflects the inserted rows.
    const TXml xml = XmlLesen(Holen(haupt, artikelPfad + "artikel_verzeichnis_anzeigen_baum.php",
                                    "10001", Passwort("10001")));
    // The rows are deleted before any comparison, because a failing QCOMPARE returns at once and
    // would otherwise leave them for later tests.
    QVERIFY(Schreiben(haupt.Datenbank(), "DELETE FROM verzeichnisse WHERE id >= 900"));

    // Still ten: the two directories that point at each other and the one under the missing parent
    // 777 are all left out.
    QCOMPARE(xml.Kopf.value("Datensaetze"), QStringLiteral("10"));
    QVERIFY(!xml.Spalte("ID").contains("900"));
    QVERIFY(!xml.Spalte("ID").contains("902"));
}

// ---- Article detail and favourites -------------------------------------------------------

void TestArtikelSkripte::detail() {
    const TXml xml = Skript(artikelPfad + "artikel_anzeigen_detail.php",
                            {{"id", "5"}, {"benutzer", "10001"}, {"bearbeiter", "10001@PC1"}});

    QVERIFY(xml.Gelesen);
    // The detail answer carries everything in its header and has no records.
    QVERIFY(xml.Saetze.isEmpty());
    const TSatz& kopf = xml.Kopf;
    QCOMPARE(kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(kopf.value("Artikelnummer"), QStringLiteral("RP210"));
    // Article 5 (RP210) is one of customer 10001's favourites, as the Favoriten row in
    // suchfeld_data shows.
    QCOMPARE(kopf.value("Favorit"), QStringLiteral("1"));
    QCOMPARE(kopf.value("Preisart"), QStringLiteral("3"));
    QCOMPARE(kopf.value("Beschreibung"),
             QStringLiteral("Rollladenpanzer Alu 37 mm, konfigurierbar&lt;br&gt;Farbe, Antrieb "
                            "&amp; Beschriftung wählbar&lt;br&gt;Preis je m² ab 64,00 "
                            "&euro;&lt;br&gt;{PosAbmessungen}"));
    QCOMPARE(kopf.value("ListenCode"),
             QStringLiteral("0,Farbe,&quot;FESTE LISTE&quot;,weiß;braun;anthrazit;gold,,braun"
                            "&lt;br&gt;1,Antrieb,LISTE,Gurt;Kurbel;Motor,,Gurt&lt;br&gt;"
                            "2,Beschriftung,TEXT,,,"));
    // Decoded, each &lt;br&gt; in ListenCode becomes CR LF, so splitting on CR LF gives one option
    // definition per line.
    QCOMPARE(DecodeEntities(kopf.value("ListenCode")).split("\r\n"),
             (QStringList{"0,Farbe,\"FESTE LISTE\",weiß;braun;anthrazit;gold,,braun",
                          "1,Antrieb,LISTE,Gurt;Kurbel;Motor,,Gurt", "2,Beschriftung,TEXT,,,"}));
    QCOMPARE(kopf.value("WebshopBild"), QStringLiteral("panzer_alu_farbig.jpg"));
    QVERIFY(!kopf.value("WebshopBeschreibung").isEmpty());

    // Blocked articles can be shown (the multi-entry dialog finds them).
    const TXml gesperrt = Skript(artikelPfad + "artikel_anzeigen_detail.php", {{"id", "9"}});
    QCOMPARE(gesperrt.Kopf.value("Artikelnummer"), QStringLiteral("RP999"));
    // The blocked article has no web shop picture, so the element is present but empty.
    QCOMPARE(gesperrt.Kopf.value("WebshopBild"), QString());
}

void TestArtikelSkripte::detailFavoritJeKunde_data() {
    // Each customer sees only their own favourites, and 10003 has none; favoriten() starts from
    // that.
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("favorit");

    QTest::newRow("10001 ZB100") << "10001"
                                 << "1"
                                 << "1";
    QTest::newRow("10001 MO310") << "10001"
                                 << "12"
                                 << "1";
    QTest::newRow("10001 FS120") << "10001"
                                 << "2"
                                 << "0";
    QTest::newRow("10002 FS120") << "10002"
                                 << "2"
                                 << "1";
    QTest::newRow("10002 ZB100") << "10002"
                                 << "1"
                                 << "0";
    QTest::newRow("10003 ZB100") << "10003"
                                 << "1"
                                 << "0";
}

void TestArtikelSkripte::detailFavoritJeKunde() {
    QFETCH(QString, nummer);
    QFETCH(QString, id);
    QFETCH(QString, favorit);

    // Logs in as the same customer that benutzer names. A benutzer different from the login is an
    // error (the last row of detailUnbekannt_data).
    const TXml xml = Skript(artikelPfad + "artikel_anzeigen_detail.php",
                            {{"id", id}, {"benutzer", nummer}}, nummer);

    QCOMPARE(xml.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(xml.Kopf.value("Favorit"), favorit);
}

void TestArtikelSkripte::detailUnbekannt_data() {
    QTest::addColumn<TFelder>("felder");

    QTest::newRow("unbekannte ID") << TFelder{{"id", "99999"}, {"benutzer", "10001"}};
    QTest::newRow("keine Zahl") << TFelder{{"id", "5 OR 1=1"}, {"benutzer", "10001"}};
    // The negative ID is sent without a benutzer field.
    QTest::newRow("negativ") << TFelder{{"id", "-5"}};
    QTest::newRow("ohne ID") << TFelder{{"benutzer", "10001"}};
    QTest::newRow("fremder Benutzer") << TFelder{{"id", "5"}, {"benutzer", "10002"}};
}

void TestArtikelSkripte::detailUnbekannt() {
    QFETCH(TFelder, felder);

    const TXml xml = Skript(artikelPfad + "artikel_anzeigen_detail.php", felder);

    QVERIFY(xml.Gelesen);
    QCOMPARE(xml.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY(!xml.Kopf.value("Fehlermeldung").isEmpty());
    // An error answer contains none of the article's data.
    QVERIFY(!xml.Kopf.contains("Artikelnummer"));
}

void TestArtikelSkripte::webshopBeschreibungFuerDenBrowser() {
    const TXml xml = Skript(artikelPfad + "artikel_anzeigen_detail.php", {{"id", "1"}});
    const QString gesendet = xml.Kopf.value("WebshopBeschreibung");

    // Line breaks travel as the text "&#10;&#13;", never as "<br>" (which would become CR LF).
    QVERIFY(!gesendet.contains("&lt;br&gt;"));
    QVERIFY(!gesendet.contains("<br>"));
    // After entity decoding the line-break marker is still the literal text "&#10;&#13;", and it
    // is replaced here so the HTML can be checked as structure.
    const QString html = DecodeEntities(gesendet).replace("&#10;&#13;", "<br>");
    QVERIFY2(html.startsWith("<h2>Gurtwickler Aufputz</h2><br><p>"), qPrintable(html));
    QVERIFY(html.contains("<ul><br><li>für Gurtbreite 23 mm, Gurtlänge 5 m</li>"));
    QVERIFY(html.contains("<li>Gehäuse weiß &amp; Abdeckblende grau</li>"));
    QVERIFY(html.contains("Ab 12,90 € netto"));
    QVERIFY(html.contains("<a href=\"https://www.kavrion.example/artikel/ZB100\">"));
    // No raw CR or LF may reach the client; only the marker text stands for line breaks.
    QVERIFY(!html.contains('\r') && !html.contains('\n'));
}

void TestArtikelSkripte::webshopBilderVorhanden() {
    // group_concat joins the distinct non-empty picture names with '|' into one value, which is
    // then split back into a list.
    const QStringList namen =
        QString::fromUtf8(Abfrage(haupt.Datenbank(), "SELECT group_concat(webshop_bild, '|') FROM "
                                                     "(SELECT DISTINCT webshop_bild FROM artikel "
                                                     "WHERE webshop_bild <> '')"))
            .split('|');
    // 12 distinct pictures, and 46 articles have none.
    QCOMPARE(namen.size(), 12);
    QCOMPARE(Abfrage(haupt.Datenbank(), "SELECT COUNT(*) FROM artikel WHERE webshop_bild = ''"),
             QByteArray("46"));
    for (const QString& name : namen) {
        // The name goes into the path unencoded, so a space, '#' or '?' would change what the URL
        // means: '#' and '?' would end the path early.
        QVERIFY2(!name.contains(' ') && !name.contains('#') && !name.contains('?'),
                 qPrintable(name));
        // The detail window asks for it without URL encoding.
        const TErgebnis datei = Datei("//anlagen/produktbilder/" + name.toUtf8());
        QCOMPARE(datei.Status, 200);
        QCOMPARE(datei.Kopfwert("Content-Type"), QStringLiteral("image/jpeg"));
        // The body must also decode as a JPEG image, not merely carry the right header.
        QVERIFY2(!QImage::fromData(datei.Body, "JPG").isNull(), qPrintable(name));
    }
}

void TestArtikelSkripte::favoriten() {
    const QByteArray hinzu = artikelPfad + "artikel_favoriten_hinzufuegen.php";
    const QByteArray weg = artikelPfad + "artikel_favoriten_loeschen.php";
    // Customer 10003's favourites, read through the list script; feld Favoriten with no begriff.
    const auto favoriten = [this] {
        return Skript(listePfad, {{"feld", "Favoriten"}, {"limit", "0,50"}}, "10003")
            .Spalte("Artikelnummer");
    };
    QCOMPARE(favoriten(), QStringList{});

    // Adding each article twice must succeed both times, and the list then shows each one once, in
    // Artikelnummer order.
    for (int mal = 0; mal < 2; ++mal) {
        QCOMPARE(Skript(hinzu, {{"artikelid", "12"}}, "10003").Kopf.value("Fehler"),
                 QStringLiteral("0"));
        QCOMPARE(Skript(hinzu, {{"artikelid", "1"}}, "10003").Kopf.value("Fehler"),
                 QStringLiteral("0"));
    }
    QCOMPARE(favoriten(), (QStringList{"MO310", "ZB100"}));
    QCOMPARE(Skript(artikelPfad + "artikel_anzeigen_detail.php", {{"id", "12"}}, "10003")
                 .Kopf.value("Favorit"),
             QStringLiteral("1"));

    // Removing an article twice also succeeds both times.
    for (int mal = 0; mal < 2; ++mal)
        QCOMPARE(Skript(weg, {{"artikelid", "12"}}, "10003").Kopf.value("Fehler"),
                 QStringLiteral("0"));
    QCOMPARE(favoriten(), QStringList{"ZB100"});
    QCOMPARE(Skript(weg, {{"artikelid", "1"}}, "10003").Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(favoriten(), QStringList{});

    // Adding an unknown article is an error, while removing one (see below) is not.
    const TXml unbekannt = Skript(hinzu, {{"artikelid", "99999"}}, "10003");
    QCOMPARE(unbekannt.Kopf.value("Fehler"), QStringLiteral("1"));
    QVERIFY(!unbekannt.Kopf.value("Fehlermeldung").isEmpty());
    // An ID that is not a number is rejected even when removing.
    QCOMPARE(Skript(weg, {{"artikelid", "1 OR 1=1"}}, "10003").Kopf.value("Fehler"),
             QStringLiteral("1"));
    QCOMPARE(Skript(weg, {{"artikelid", "99999"}}, "10003").Kopf.value("Fehler"),
             QStringLiteral("0"));
    // The other customers' favourites stay as they were.
    QCOMPARE(Abfrage(haupt.Datenbank(), "SELECT COUNT(*) FROM favoriten"), QByteArray("5"));
}

// ---- Attachments and pictures --------------------------------------------------------------

void TestArtikelSkripte::anlagenListe() {
    const QByteArray pfad = artikelPfad + "artikel_anlagen_anzeigen.php";
    const TXml xml = Skript(pfad, {{"id", "5"}, {"benutzer", "10001"}});

    QCOMPARE(xml.Kopf.value("Fehler"), QStringLiteral("0"));
    QCOMPARE(xml.Kopf.value("Datensaetze"), QStringLiteral("3"));
    // Comparing whole TSatz maps also fails on any extra or missing element.
    QCOMPARE(xml.Saetze.value(0), (TSatz{{"ID", "1"},
                                         {"ErstellungDatum", "02.03.2026"},
                                         {"Titel", "Montageanleitung"},
                                         {"OriginalDateiname", "Montageanleitung.pdf"}}));
    QCOMPARE(xml.Saetze.value(1), (TSatz{{"ID", "2"},
                                         {"ErstellungDatum", "15.04.2026"},
                                         {"Titel", "Maßblatt Übersicht"},
                                         {"OriginalDateiname", "Maßblatt Übersicht.pdf"}}));
    QCOMPARE(xml.Saetze.value(2).value("OriginalDateiname"), QStringLiteral("Pflegehinweise.txt"));

    // Article 18 gives zero attachments.
    QCOMPARE(Skript(pfad, {{"id", "18"}}).Kopf.value("Datensaetze"), QStringLiteral("0"));
    // An unknown ID, a non-number and an empty ID are all errors with a count of 0.
    for (const char* id : {"99999", "abc", ""}) {
        const TXml unbekannt = Skript(pfad, {{"id", id}});
        QCOMPARE(unbekannt.Kopf.value("Fehler"), QStringLiteral("1"));
        QCOMPARE(unbekannt.Kopf.value("Datensaetze"), QStringLiteral("0"));
    }
    // The attachments of article 5 are refused when benutzer names someone other than the login.
    QCOMPARE(Skript(pfad, {{"id", "5"}, {"benutzer", "10002"}}).Kopf.value("Fehler"),
             QStringLiteral("1"));
}

void TestArtikelSkripte::bilderListe() {
    const TXml xml = Skript(artikelPfad + "artikel_bilder_anzeigen.php", {{"id", "5"}});

    QCOMPARE(xml.Kopf.value("Datensaetze"), QStringLiteral("3"));
    QCOMPARE(xml.Spalte("ID"), (QStringList{"4", "5", "6"}));
    QCOMPARE(xml.Spalte("OriginalDateiname"),
             (QStringList{"Montage.jpeg", "Ansicht_innen.jpg", "Detail_Lamelle.jpg"}));
    // Only the first two pictures have a thumbnail; fetching the third one's thumbnail gives 404
    // in feindlicheNamen_data.
    QCOMPARE(xml.Spalte("Vorschau"), (QStringList{"1", "1", "0"}));
    QCOMPARE(xml.Spalte("ErstellungDatum"),
             (QStringList{"08.05.2026", "08.05.2026", "01.06.2026"}));
    QCOMPARE(Skript(artikelPfad + "artikel_bilder_anzeigen.php", {{"id", "16"}})
                 .Kopf.value("Datensaetze"),
             QStringLiteral("0"));
}

// File names are "<ID>_<original name>", under artikel for attachments and under produktbilder for
// pictures. A thumbnail appends _thumb.jpg to the picture's name, and web shop pictures use their
// bare name. bildgroesse stays an invalid QSize for files that are not images.
void TestArtikelSkripte::dateien_data() {
    QTest::addColumn<QByteArray>("ziel");
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QByteArray>("anfang");
    QTest::addColumn<QSize>("bildgroesse");

    QTest::newRow("Anlage PDF") << QByteArray("//anlagen/artikel/1_Montageanleitung.pdf")
                                << "application/pdf" << QByteArray("%PDF-") << QSize();
    // ß, Ü and the space are percent-encoded UTF-8, which the server decodes once to the stored
    // name.
    QTest::newRow("Leerzeichen und Umlaut kodiert")
        << QByteArray("//anlagen/artikel/2_Ma%C3%9Fblatt%20%C3%9Cbersicht.pdf") << "application/pdf"
        << QByteArray("%PDF-") << QSize();
    // A text attachment is served as application/octet-stream.
    QTest::newRow("Textdatei") << QByteArray("//anlagen/artikel/3_Pflegehinweise.txt")
                               << "application/octet-stream"
                               << QByteArray("Pflegehinweise für RP210") << QSize();
    QTest::newRow("Bild .jpeg") << QByteArray("//anlagen/produktbilder/4_Montage.jpeg")
                                << "image/jpeg" << QByteArray("\xFF\xD8") << QSize(400, 300);
    QTest::newRow("Vorschaubild") << QByteArray(
                                         "//anlagen/produktbilder/5_Ansicht_innen.jpg_thumb.jpg")
                                  << "image/jpeg" << QByteArray("\xFF\xD8") << QSize(160, 120);
    QTest::newRow("Webshopbild") << QByteArray("//anlagen/produktbilder/kasten.jpg") << "image/jpeg"
                                 << QByteArray("\xFF\xD8") << QSize(400, 300);
    // Attachment 7 belongs to another article and is still served to customer 10001.
    QTest::newRow("Anlage eines anderen Artikels")
        << QByteArray("/anlagen/artikel/7_Montageanleitung.pdf") << "application/pdf"
        << QByteArray("%PDF-") << QSize();
}

void TestArtikelSkripte::dateien() {
    QFETCH(QByteArray, ziel);
    QFETCH(QString, typ);
    QFETCH(QByteArray, anfang);
    QFETCH(QSize, bildgroesse);

    const TErgebnis datei = Datei(ziel);

    QCOMPARE(datei.Status, 200);
    QCOMPARE(datei.Kopfwert("Content-Type"), typ);
    QVERIFY(datei.Body.startsWith(anfang));
    // Only rows with a valid size are decoded as images and checked for their pixel size.
    if (bildgroesse.isValid())
        QCOMPARE(QImage::fromData(datei.Body, "JPG").size(), bildgroesse);
}

void TestArtikelSkripte::feindlicheNamen_data() {
    QTest::addColumn<QByteArray>("ziel");
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<int>("status");

    // The default is 404 as customer 10001. Each wrong name gets the same 404 as a missing file,
    // whether it tries to leave the folder or only has the wrong ID, folder or case.
    const auto neu = [](const char* name, const char* ziel, int status = 404,
                        const char* nummer = "10001") {
        QTest::newRow(name) << QByteArray(ziel) << QString(nummer) << status;
    };
    neu("Punkte", "/anlagen/artikel/1_../1_Montageanleitung.pdf");
    neu("kodierte Punkte", "/anlagen/artikel/%2e%2e/%2e%2e/tablino.db");
    neu("kodierte Punkte im Namen", "/anlagen/artikel/1_%2E%2E%2Ftablino.db");
    neu("Backslash", "/anlagen/artikel/1_..%5cMontageanleitung.pdf");
    neu("Backslash allein", "/anlagen/artikel/1_%5CMontageanleitung.pdf");
    neu("NUL", "/anlagen/artikel/1_Montageanleitung.pdf%00.txt");
    neu("falsche ID", "/anlagen/artikel/2_Montageanleitung.pdf");
    neu("falsche Art", "/anlagen/produktbilder/1_Montageanleitung.pdf");
    neu("Bild als Anlage", "/anlagen/artikel/4_Montage.jpeg");
    neu("andere Schreibweise", "/anlagen/artikel/1_montageanleitung.pdf");
    neu("ohne ID", "/anlagen/artikel/Montageanleitung.pdf");
    neu("ID keine Zahl", "/anlagen/artikel/x1_Montageanleitung.pdf");
    // Decoding this once leaves "%C3%9F…" in the name, which does not match the stored name.
    neu("doppelt kodiert", "/anlagen/artikel/2_Ma%25C3%259Fblatt%2520%25C3%259Cbersicht.pdf");
    neu("Unterordner", "/anlagen/artikel/1_x/Montageanleitung.pdf");
    neu("Vorschau ohne Vorschaubild", "/anlagen/produktbilder/6_Detail_Lamelle.jpg_thumb.jpg");
    // Only pictures have thumbnails, so an attachment's thumbnail does not exist.
    neu("Vorschau einer Anlage", "/anlagen/produktbilder/1_Montageanleitung.pdf_thumb.jpg");
    neu("Datenbank", "/tablino.db");
    // An empty customer number gets 401, not 404.
    neu("ohne Anmeldung", "/anlagen/artikel/1_Montageanleitung.pdf", 401, "");
}

void TestArtikelSkripte::feindlicheNamen() {
    QFETCH(QByteArray, ziel);
    QFETCH(QString, nummer);
    QFETCH(int, status);

    QCOMPARE(Datei(ziel, nummer).Status, status);
}

// ---- Prices --------------------------------------------------------------------------------

void TestArtikelSkripte::preise_data() {
    QTest::addColumn<TFelder>("felder");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QStringList>("preise"); // Stueck, Netto, Einheit
    QTest::addColumn<QString>("text");       // end of "Beschreibung", or the "Fehlermeldung"

    const QStringList keine;
    // Fehler 1 means an unknown article or a missing price value, and 2 means a number the script
    // could not read. The text column is compared with the end of Beschreibung, so an empty text
    // accepts any description.
    QTest::newRow("Stück") << TFelder{{"id", "1"},
                                      {"anzahl", "3"},
                                      {"massx", "100"},
                                      {"massy", "100"}}
                           << "0" << QStringList{"12,90", "38,70", "12,90"} << "Abdeckblende grau";
    // Dimensions are divided by 100 here: massx 250 at 8,40 gives 2.5 × 8.40 = 21,00 per piece,
    // and 2 pieces give 42,00.
    QTest::newRow("je Meter") << TFelder{{"id", "2"}, {"anzahl", "2"}, {"massx", "250"}} << "0"
                              << QStringList{"21,00", "42,00", "8,40"}
                              << "8,40 &euro;&lt;br&gt;{PosAbmessungen}";
    // 0.0625 × 8.40 = 0.525, which is rounded away from zero: 0,53 here and −0,53 in the next row.
    QTest::newRow("halbe Hundertstel aufgerundet") << TFelder{{"id", "2"}, {"massx", "6.25"}} << "0"
                                                   << QStringList{"0,53", "0,53", "8,40"} << "";
    QTest::newRow("halbe Hundertstel negativ") << TFelder{{"id", "2"}, {"massx", "-6,25"}} << "0"
                                               << QStringList{"-0,53", "-0,53", "8,40"} << "";
    // 1.00 × 0.50 = 0.5 m² at 60,00 gives 30,00 per piece, and 2 pieces give 60,00.
    QTest::newRow("je m²")
        << TFelder{{"id", "3"}, {"anzahl", "2"}, {"massx", "100"}, {"massy", "50"}} << "0"
        << QStringList{"30,00", "60,00", "60,00"} << "60,00 &euro;&lt;br&gt;{PosAbmessungen}";
    QTest::newRow("je m² wie die Konfiguration sendet")
        << TFelder{{"id", "3"}, {"anzahl", "2.0000"}, {"massx", "100.0000"}, {"massy", "50.0000"}}
        << "0" << QStringList{"30,00", "60,00", "60,00"} << "";
    // 0.01 × 0.125 = 0.00125 m² at 60,00 gives 0.075, which rounds to 0,08.
    QTest::newRow("je m² gerundet") << TFelder{{"id", "3"}, {"massx", "1"}, {"massy", "12.5"}}
                                    << "0" << QStringList{"0,08", "0,08", "60,00"} << "";
    QTest::newRow("Vorgaben") << TFelder{{"id", "3"}} << "0" << QStringList{"0,00", "0,00", "60,00"}
                              << "";
    // 2.5 × 12,90 = 32,25; the quantity may have decimals.
    QTest::newRow("Menge mit Nachkommastellen") << TFelder{{"id", "1"}, {"anzahl", "2.5"}} << "0"
                                                << QStringList{"12,90", "32,25", "12,90"} << "";
    // 1.20 × 1.50 = 1.8 m² at a unit price of 157,80 gives 284,04. Each chosen option is added to
    // the description as its own line.
    QTest::newRow("Optionen")
        << TFelder{{"id", "5"},      {"anzahl", "1"},        {"massx", "120"},
                   {"massy", "150"}, {"farbe", "anthrazit"}, {"antrieb", "Motor"}}
        << "0" << QStringList{"284,04", "284,04", "157,80"}
        << "&lt;br&gt;Farbe: anthrazit&lt;br&gt;Antrieb: Motor";
    QTest::newRow("Optionen zuerst, Zahlen mit Punkt")
        << TFelder{{"farbe", "anthrazit"}, {"antrieb", "Motor"}, {"id", "5"},
                   {"anzahl", "1.00"},     {"massx", "120.00"},  {"massy", "150.00"}}
        << "0" << QStringList{"284,04", "284,04", "157,80"} << "";
    // With braun the unit price goes from 64,00 to 66,50, matched even though the option name is
    // in capitals.
    QTest::newRow("Optionsname ohne Rücksicht auf Groß/klein")
        << TFelder{{"id", "5"}, {"massx", "100"}, {"massy", "100"}, {"FARBE", "braun"}} << "0"
        << QStringList{"66,50", "66,50", "66,50"} << "&lt;br&gt;Farbe: braun";
    QTest::newRow("unbekannte Option übergangen")
        << TFelder{{"id", "5"}, {"massx", "100"}, {"massy", "100"}, {"glas", "ja"}} << "0"
        << QStringList{"64,00", "64,00", "64,00"} << "64,00 &euro;&lt;br&gt;{PosAbmessungen}";
    // Free text adds no price, and its characters arrive entity-encoded in the description.
    QTest::newRow("Freitext ohne Zuschlag")
        << TFelder{{"id", "5"},
                   {"massx", "100"},
                   {"massy", "100"},
                   {"beschriftung", "Haus 3 <links> & \"Tür\""}}
        << "0" << QStringList{"64,00", "64,00", "64,00"}
        << "&lt;br&gt;Beschriftung: Haus 3 &lt;links&gt; &amp; &quot;Tür&quot;";
    QTest::newRow("Wert ohne Preis")
        << TFelder{{"id", "5"}, {"farbe", "gold"}} << "1" << keine << "Preiswert nicht definiert";
    // For a price band, the unit price equals the piece price chosen by the band the dimensions
    // fall into.
    QTest::newRow("Preisband") << TFelder{{"id", "4"},
                                          {"anzahl", "2"},
                                          {"massx", "120"},
                                          {"massy", "130"}}
                               << "0" << QStringList{"208,60", "417,20", "208,60"} << "";
    QTest::newRow("kleinstes Preisband") << TFelder{{"id", "4"}, {"massx", "100"}, {"massy", "100"}}
                                         << "0" << QStringList{"149,00", "149,00", "149,00"} << "";
    QTest::newRow("größtes Preisband") << TFelder{{"id", "4"}, {"massx", "300"}, {"massy", "250"}}
                                       << "0" << QStringList{"365,05", "365,05", "365,05"} << "";
    // 0.01 over the widest band has no band, so there is no price.
    QTest::newRow("zu breit") << TFelder{{"id", "4"}, {"massx", "300.01"}, {"massy", "100"}} << "1"
                              << keine << "Preiswert nicht definiert";
    QTest::newRow("Preisband mit Optionen")
        << TFelder{{"id", "10"},
                   {"massx", "100"},
                   {"massy", "100"},
                   {"farbe", "grau"},
                   {"bedienung", "Motor"}}
        << "0" << QStringList{"327,00", "327,00", "327,00"} << "";
    QTest::newRow("gesperrter Artikel") << TFelder{{"id", "9"}, {"massx", "100"}, {"massy", "100"}}
                                        << "0" << QStringList{"55,00", "55,00", "55,00"} << "";
    QTest::newRow("unbekannter Artikel") << TFelder{{"id", "99999"}} << "1" << keine << "";
    QTest::newRow("ID keine Zahl") << TFelder{{"id", "1 OR 1=1"}} << "1" << keine << "";
    QTest::newRow("Anzahl keine Zahl")
        << TFelder{{"id", "1"}, {"anzahl", "drei"}} << "2" << keine << "";
    QTest::newRow("Tausenderpunkt")
        << TFelder{{"id", "2"}, {"massx", "1.000,50"}} << "2" << keine << "";
    QTest::newRow("Exponent") << TFelder{{"id", "3"}, {"massy", "1e3"}} << "2" << keine << "";
    QTest::newRow("Leerzeichen") << TFelder{{"id", "3"}, {"massy", " 100"}} << "2" << keine << "";
    QTest::newRow("zu groß") << TFelder{{"id", "1"}, {"anzahl", "123456789"}} << "2" << keine << "";
}

// Error rows check the message and the absence of prices; success rows check the three prices and
// how the description ends.
void TestArtikelSkripte::preise() {
    QFETCH(TFelder, felder);
    QFETCH(QString, fehler);
    QFETCH(QStringList, preise);
    QFETCH(QString, text);

    const TXml xml = Skript(artikelPfad + "artikel_preisberechnen.php", felder);

    QVERIFY(xml.Gelesen);
    QCOMPARE(xml.Kopf.value("Fehler"), fehler);
    if (fehler != "0") {
        QVERIFY(!xml.Kopf.value("Fehlermeldung").isEmpty());
        if (!text.isEmpty())
            QCOMPARE(xml.Kopf.value("Fehlermeldung"), text);
        QVERIFY(!xml.Kopf.contains("PreisVKStueck"));
        return;
    }
    QCOMPARE(xml.Kopf.value("Fehlermeldung"), QString());
    QCOMPARE((QStringList{xml.Kopf.value("PreisVKStueck"), xml.Kopf.value("PreisVKNetto"),
                          xml.Kopf.value("PreisVKEinheit")}),
             preise);
    QVERIFY2(xml.Kopf.value("Beschreibung").endsWith(text),
             qPrintable(xml.Kopf.value("Beschreibung")));
}

// Without a usable id the script answers 200 with an empty body instead of an XML error.
void TestArtikelSkripte::preisOhneId_data() {
    QTest::addColumn<TFelder>("felder");

    QTest::newRow("ohne id") << TFelder{{"anzahl", "1.00"}, {"massx", "0.00"}, {"massy", "0.00"}};
    QTest::newRow("leere id") << TFelder{{"id", ""}, {"anzahl", "1.00"}};
    QTest::newRow("gar nichts") << TFelder{};
}

void TestArtikelSkripte::preisOhneId() {
    QFETCH(TFelder, felder);

    const TErgebnis ergebnis = Posten(haupt, artikelPfad + "artikel_preisberechnen.php", "10001",
                                      Passwort("10001"), felder);

    QCOMPARE(ergebnis.Status, 200);
    QCOMPARE(ergebnis.Body, QByteArray());
}

// The request from the "je m²" row of preise_data, sent to masse: the same amounts, written with
// ".".
void TestArtikelSkripte::preisMitPunkt() {
    const TXml xml =
        Skript(artikelPfad + "artikel_preisberechnen.php",
               {{"id", "3"}, {"anzahl", "2"}, {"massx", "100"}, {"massy", "50"}}, "10001", &masse);

    QCOMPARE(xml.Kopf.value("PreisVKStueck"), QStringLiteral("30.00"));
    QCOMPARE(xml.Kopf.value("PreisVKNetto"), QStringLiteral("60.00"));
    QCOMPARE(xml.Kopf.value("PreisVKEinheit"), QStringLiteral("60.00"));
}

// ---- Accessories and the position detail --------------------------------------------------

void TestArtikelSkripte::zubehoer_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QStringList>("zubehoer");

    QTest::newRow("Funkmotor") << "12"
                               << "0" << QStringList{"14", "16"};
    // Article 5's accessories are IDs 1, 2 and 12, which zubehoerAlsFilter turns into a list
    // filter.
    QTest::newRow("in gespeicherter Reihenfolge") << "5"
                                                  << "0" << QStringList{"1", "2", "12"};
    QTest::newRow("ohne Zubehör") << "13"
                                  << "0" << QStringList{};
    QTest::newRow("unbekannt") << "99999"
                               << "1" << QStringList{};
    QTest::newRow("keine Zahl") << "12 OR 1=1"
                                << "1" << QStringList{};
    QTest::newRow("leer") << ""
                          << "1" << QStringList{};
}

void TestArtikelSkripte::zubehoer() {
    QFETCH(QString, id);
    QFETCH(QString, fehler);
    QFETCH(QStringList, zubehoer);

    // Also sends a bearbeiter field alongside the ID.
    const TXml xml = Skript(artikelPfad + "artikel_zubehoer_anzeigen.php",
                            {{"id", id}, {"bearbeiter", "10001@PC1"}});

    QCOMPARE(xml.Kopf.value("Fehler"), fehler);
    QCOMPARE(xml.Kopf.value("Datensaetze"), QString::number(zubehoer.size()));
    QCOMPARE(xml.Spalte("ZubehoerArtikelID"), zubehoer);
}

void TestArtikelSkripte::zubehoerGesperrtAusgelassen() {
    // Article 13 starts with no accessories (see zubehoer_data), so deleting all of its rows
    // afterwards restores that state.
    QVERIFY(Schreiben(haupt.Datenbank(),
                      "INSERT INTO zubehoer (artikel_id, zubehoer_id, sort) VALUES (13, 9, 1), "
                      "(13, 16, 2)"));
    const TXml xml = Skript(artikelPfad + "artikel_zubehoer_anzeigen.php", {{"id", "13"}});
    QVERIFY(Schreiben(haupt.Datenbank(), "DELETE FROM zubehoer WHERE artikel_id = 13"));

    // The blocked article 9 is left out and only 16 remains.
    QCOMPARE(xml.Spalte("ZubehoerArtikelID"), QStringList{"16"});
}

void TestArtikelSkripte::zubehoerAlsFilter() {
    // The editor builds the picker's filter from the accessory answer.
    const TXml zubehoer = Skript(artikelPfad + "artikel_zubehoer_anzeigen.php", {{"id", "5"}});
    const QStringList ids = zubehoer.Spalte("ZubehoerArtikelID");
    // For IDs 1, 2 and 12 this gives " (ID = 1 OR ID = 2 OR ID = 12)", including the required
    // leading space.
    const QString filter = " (ID = " + ids.join(" OR ID = ") + ")";

    const TXml liste = Liste(Listenfelder("", "", "0,15", filter));

    // IDs 1, 2 and 12 are ZB100, FS120 and MO310, listed in Artikelnummer order.
    QCOMPARE(liste.Spalte("Artikelnummer"), (QStringList{"FS120", "MO310", "ZB100"}));
}

void TestArtikelSkripte::positionsdetail_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<TSatz>("erwartet");

    QTest::newRow("mit Optionen")
        << "5"
        << TSatz{{"Fehler", "0"},
                 {"Fehlermeldung", ""},
                 {"ID", "5"},
                 {"Preisart", "3"},
                 {"ListenCode", "0,Farbe,&quot;FESTE LISTE&quot;,weiß;braun;anthrazit;gold,,braun"
                                "&lt;br&gt;1,Antrieb,LISTE,Gurt;Kurbel;Motor,,Gurt&lt;br&gt;"
                                "2,Beschriftung,TEXT,,,"},
                 {"Artikelnummer", "RP210"},
                 {"Bestellnummer", "K-RP210"},
                 {"Eigenproduktion", "0"}};
    QTest::newRow("Preisband, eigene Fertigung") << "4"
                                                 << TSatz{{"Fehler", "0"},
                                                          {"Fehlermeldung", ""},
                                                          {"ID", "4"},
                                                          {"Preisart", "4"},
                                                          {"ListenCode", ""},
                                                          {"Artikelnummer", "RK400"},
                                                          {"Bestellnummer", "K-RK400"},
                                                          {"Eigenproduktion", "1"}};
    QTest::newRow("Unterstrich in der Nummer") << "20"
                                               << TSatz{{"Fehler", "0"},
                                                        {"Fehlermeldung", ""},
                                                        {"ID", "20"},
                                                        {"Preisart", "1"},
                                                        {"ListenCode", ""},
                                                        {"Artikelnummer", "ZB_SET1"},
                                                        {"Bestellnummer", "K-ZB_SET1"},
                                                        {"Eigenproduktion", "0"}};
    // For error rows only Fehler is given, and positionsdetail checks the rest itself.
    QTest::newRow("unbekannt") << "99999" << TSatz{{"Fehler", "1"}};
    QTest::newRow("keine Zahl") << "5'" << TSatz{{"Fehler", "1"}};
    QTest::newRow("leer") << "" << TSatz{{"Fehler", "1"}};
}

void TestArtikelSkripte::positionsdetail() {
    QFETCH(QString, id);
    QFETCH(TSatz, erwartet);

    const TXml xml = Skript(
        "/programm/funktionen_xml/projekte/projekte_positionen_anzeigen_detail.php", {{"id", id}});

    QVERIFY(xml.Gelesen);
    if (erwartet.value("Fehler") == "1") {
        QCOMPARE(xml.Kopf.value("Fehler"), QStringLiteral("1"));
        QVERIFY(!xml.Kopf.value("Fehlermeldung").isEmpty());
        // An error answer carries exactly two header elements, Fehler and Fehlermeldung, and
        // nothing about the article.
        QCOMPARE(xml.Kopf.size(), 2);
        return;
    }
    // Whole-map equality: the header must have exactly these elements with these values.
    QCOMPARE(xml.Kopf, erwartet);
}

// ---- Methods and the bench option ----------------------------------------------------------

void TestArtikelSkripte::methoden_data() {
    QTest::addColumn<QByteArray>("methode");
    QTest::addColumn<QByteArray>("ziel");

    // Each script or file is requested with the method it does not accept, and each is expected to
    // answer 405.
    QTest::newRow("Liste mit GET") << QByteArray("GET") << listePfad;
    QTest::newRow("Baum mit POST")
        << QByteArray("POST") << artikelPfad + "artikel_verzeichnis_anzeigen_baum.php";
    QTest::newRow("Preis mit GET")
        << QByteArray("GET") << artikelPfad + "artikel_preisberechnen.php";
    QTest::newRow("Datei mit POST")
        << QByteArray("POST") << QByteArray("/anlagen/artikel/1_Montageanleitung.pdf");
}

void TestArtikelSkripte::methoden() {
    QFETCH(QByteArray, methode);
    QFETCH(QByteArray, ziel);

    const TErgebnis ergebnis =
        Senden(haupt, {methode, ziel, "10001", Passwort("10001"), "id=1", {}, {}});

    QCOMPARE(ergebnis.Status, 405);
}

void TestArtikelSkripte::demokatalog() {
    const QString db = haupt.Datenbank();
    QCOMPARE(Abfrage(db, "SELECT COUNT(*) FROM artikel"), QByteArray("321"));
    // Counts per Preisart: 147 + 56 + 61 + 57 = 321, the whole catalogue.
    QCOMPARE(Abfrage(db, "SELECT group_concat(preisart || ':' || n) FROM (SELECT preisart, "
                         "COUNT(*) AS n FROM artikel GROUP BY preisart ORDER BY preisart)"),
             QByteArray("1:147,2:56,3:61,4:57"));
    QCOMPARE(Abfrage(db, "SELECT COUNT(*) FROM verzeichnisse"), QByteArray("10"));
    QCOMPARE(Abfrage(db, "SELECT COUNT(*) FROM anlagen"), QByteArray("28"));
    // 28 attachments spread over 12 articles.
    QCOMPARE(Abfrage(db, "SELECT COUNT(DISTINCT artikel_id) FROM anlagen"), QByteArray("12"));
}

void TestArtikelSkripte::artikelmasse() {
    // Offset 2811 in 320 + 2500 = 2820 visible articles leaves 2820 − 2811 = 9 rows.
    const TXml alle = Liste(Listenfelder("", "", "2811,20"), &masse);
    QCOMPARE(alle.Kopf.value("DatensaetzeGefiltert"), QString::number(sichtbar + 2500));
    QCOMPARE(alle.Saetze.size(), 9);
    // AL1001 is still first, so every generated number sorts after the demo numbers.
    QCOMPARE(Liste(Listenfelder("", "", "0,1"), &masse).Spalte("Artikelnummer"),
             QStringList{"AL1001"});
    QCOMPARE(Liste(Listenfelder("Artikelnummer", "MA001%", "0,5"), &masse)
                 .Kopf.value("DatensaetzeGefiltert"),
             QStringLiteral("1000"));
    // A lowercase exact number without '%' finds exactly its one article.
    QCOMPARE(Liste(Listenfelder("Artikelnummer/Beschreibung", "ma002500", "0,5"), &masse)
                 .Spalte("Artikelnummer"),
             QStringList{"MA002500"});
    // Every new article can be found by its description too.
    QCOMPARE(Liste(Listenfelder("Beschreibung", "lastartikel %", "0,5"), &masse)
                 .Kopf.value("DatensaetzeGefiltert"),
             QStringLiteral("2500"));
}

QTEST_GUILESS_MAIN(TestArtikelSkripte)
#include "test_artikel_skripte.moc"
