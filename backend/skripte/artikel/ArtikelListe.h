#pragma once

class TRouter;
struct TKontext;

// The paged article list "artikel_anzeigen.php" of the article window and of the two
// article-number lookups: the selection of TArtikelsuche, ordered by article number, then id.
// Header "Datensaetze" (records sent) and "DatensaetzeGefiltert" (all matches); records
// "ID", "Artikelnummer" and "Beschreibung" (entity-encoded as stored), "FarbeSchrift" and
// "FarbeHintergrund" (blocked articles grey on white). A refused request gets Fehler 1 with
// both counts 0.
namespace ArtikelListe {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace ArtikelListe
