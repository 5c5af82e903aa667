/*
 * Builds the back end's answer rules and drives the article detail window from tests. Antwort and
 * Status each append one rule through Hinzufuegen and return the same object, so calls chain.
 * Starten runs its steps in a fixed order: back end first, then objects, login and marking. Zeigen
 * opens the window modally while a polling timer runs the test's action inside it.
 */
#include "Artikelwelt.h"

#include "articles/ArtikelEditForm.h"

#include <QTimer>

TSzenarioRegeln& TSzenarioRegeln::Antwort(const QString& pfad, const QByteArray& body,
                                          const QString& typ, const QString& feld,
                                          const QString& wert, int verzoegerung) {
    Hinzufuegen({.Pfad = pfad,
                 .Typ = typ,
                 .Body = body,
                 .Feld = feld,
                 .Wert = wert,
                 .Verzoegerung = verzoegerung});
    return *this;
}

TSzenarioRegeln& TSzenarioRegeln::Status(const QString& pfad, int status) {
    Hinzufuegen({.Pfad = pfad, .Status = status});
    return *this;
}

// Stops at the first step that fails. The later steps only run once the server is up.
bool TArtikelwelt::Starten(const TSzenarioRegeln& szenario) {
    if (!ServerStarten(szenario))
        return false;
    ObjekteErzeugen();
    Anmelden();
    Markieren();
    return true;
}

int TArtikelwelt::ArtikelId(const QString& nummer) const {
    return Abfrage("SELECT id FROM artikel WHERE artikelnummer = ?", nummer).toInt();
}

bool TArtikelwelt::IstFavorit(int artikelId) const {
    return Abfrage("SELECT COUNT(*) FROM favoriten JOIN kunden ON kunden.id = kunden_id "
                   "WHERE kunden.nummer = '10001' AND artikel_id = ?",
                   QString::number(artikelId))
               .toInt() > 0;
}

void TArtikelwelt::Zeigen(int artikelId, const std::function<void()>& aktion) {
    ArtikelEditForm->ArticleId = artikelId;
    // The action runs once the showing has loaded the article and the modal loop runs.
    auto* warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, aktion] {
        // Ticks every 5 ms. While the window is not yet visible or still loading, a tick does
        // nothing and the timer keeps running. Once it is ready, the timer is stopped and freed
        // before the action runs.
        if (!ArtikelEditForm->isVisible() || ArtikelEditForm->Loading)
            return;
        warten->stop();
        warten->deleteLater();
        aktion();
        ArtikelEditForm->Close();
    });
    warten->start();
    ArtikelEditForm->ShowModal();
}
