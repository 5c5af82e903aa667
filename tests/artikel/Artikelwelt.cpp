/*
 * Builds the canned back-end answers and drives the article window's world for the tests.
 * TRegeln's builders append match rules and return the same object so calls chain; Artikelliste
 * and Verzeichnisliste turn plain records into list answers. Starten must come first: it starts
 * the server, writes the settings, creates the objects, logs in and sets the mark. Zeigen and
 * ZeigenSofort then run an action inside the modal window.
 */
#include "Artikelwelt.h"

#include "articles/ArtikelForm.h"

#include <QtTest>

TRegeln& TRegeln::Antwort(const QString& pfad, const QByteArray& body, const QString& feld,
                          const QString& wert, int mal) {
    Hinzufuegen({.Pfad = pfad, .Body = body, .Feld = feld, .Wert = wert, .Mal = mal});
    return *this;
}

TRegeln& TRegeln::Status(const QString& pfad, int status, const QString& feld, const QString& wert,
                         int mal) {
    Hinzufuegen({.Pfad = pfad, .Status = status, .Feld = feld, .Wert = wert, .Mal = mal});
    return *this;
}

// gesamt is sent as DatensaetzeGefiltert apart from the records, so a page can claim more rows
// than it carries: Artikelliste(100, 21, 15) claims 100 but holds IDs 21 to 35 with numbers A21 to
// A35.
QByteArray Artikelliste(int gesamt, int von, int anzahl, const QString& praefix) {
    QList<TFelder> datensaetze;
    for (int i = 0; i < anzahl; ++i) {
        const QString id = QString::number(von + i);
        datensaetze << TFelder{{"ID", id},
                               {"Artikelnummer", praefix + id},
                               {"Beschreibung", "Artikel " + id},
                               {"FarbeSchrift", "0"},
                               {"FarbeHintergrund", "16777215"}};
    }
    return ListenAntwort(datensaetze, {}, {{"DatensaetzeGefiltert", QString::number(gesamt)}});
}

QByteArray Verzeichnisliste(const QList<TVerzeichnis>& eintraege, const QString& anzahl) {
    QList<TFelder> datensaetze;
    for (const TVerzeichnis& e : eintraege)
        datensaetze << TFelder{{"ListenID", e.ListenId},
                               {"ID", e.Id},
                               {"OberlistenID", e.OberlistenId},
                               {"Verzeichnis", e.Name}};
    return ListenAntwort(datensaetze, anzahl.isEmpty() ? QString() : anzahl);
}

bool TArtikelwelt::Starten(const TRegeln& regeln, const QByteArray& artikelEinstellungen) {
    if (!ServerStarten(regeln))
        return false;
    // The settings come before ObjekteErzeugen, and Markieren comes last, so that later request
    // lists begin after the login.
    Einstellungen({}, "[Artikel]\r\n" + artikelEinstellungen);
    ObjekteErzeugen();
    Anmelden();
    Markieren();
    return true;
}

void TArtikelwelt::ZeigenSofort(const std::function<void()>& aktion, int breite, int hoehe) {
    ArtikelForm->setWindowState(Qt::WindowNoState);
    ArtikelForm->resize(breite, hoehe);
    // The action is registered before ShowModal, which blocks until the window closes; closing it
    // afterwards ends that modal loop.
    ImFenster(ArtikelForm, [aktion] {
        aktion();
        if (ArtikelForm->isVisible())
            ArtikelForm->Close();
    });
    ArtikelForm->ShowModal();
}

void TArtikelwelt::Zeigen(const std::function<void()>& aktion, int breite, int hoehe) {
    // The count is taken before showing, so only a list request sent by this showing ends the
    // wait; on a timeout the action is skipped but the window still closes.
    const int vorher = static_cast<int>(Anfragen(Pfad::Liste).size());
    ZeigenSofort(
        [&] {
            if (!QTest::qWaitFor([&] { return Anfragen(Pfad::Liste).size() > vorher; }, 30000)) {
                QTest::qFail("Die Artikelliste wurde nicht angefragt.", __FILE__, __LINE__);
                return;
            }
            aktion();
        },
        breite, hoehe);
}

QStringList TArtikelwelt::Listenfeld(const QString& name) const {
    QStringList werte;
    // Takes one value per logged list request since the mark, in request order.
    for (const auto& zeile : Anfragen(Pfad::Liste))
        werte << Feld(zeile, name);
    return werte;
}
