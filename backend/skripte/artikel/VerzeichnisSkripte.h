#pragma once

class TRouter;
struct TKontext;

// The article directories, records "ListenID", "ID", "OberlistenID", "Verzeichnis" (raw):
//
// "artikel_verzeichnis_anzeigen.php?neueoberlistenid=K" lists one level. K = 0:
// "[HAUPTVERZEICHNIS]", "[ALLE ANZEIGEN]" and "[FAVORITEN]" (all keys 0), then the top
// directories. Any other K with sub-directories: first ".." (ListenID K, ID and OberlistenID of
// the directory that owns list K), then the sub-directories. A list without sub-directories
// or an unknown K: "Datensaetze" 0; a K that is no number: Fehler 1 as well.
//
// "artikel_verzeichnis_anzeigen_baum.php" sends every directory that is reached from the top
// level, so the tree the client builds by recursion is always finite: directories in a cycle
// or below a missing parent are left out.
namespace VerzeichnisSkripte {

void Registrieren(TRouter& router, TKontext& kontext);

} // namespace VerzeichnisSkripte
