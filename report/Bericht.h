#pragma once

// The report engine in one include. A showing of the print preview goes:
//
//   TBerichtVorlage vorlage = Bericht::VorlageLaden(pfad);       // EBerichtFehler
//   TDatenmenge kopf("DokumentfrxDBDataset1", {...fields});
//   kopf.Anhaengen();  kopf.Setzen(0, "Datum", ...);
//   TDatenmenge zeilen("ArtikelfrxDBDataset1", {...fields});
//   zeilen.Anhaengen({...values in field order});
//   TSeiten seiten = Bericht::Aufbereiten(vorlage, {kopf, zeilen});  // EBerichtFehler
//   vorschau->Anzeigen(seiten);                                     // TBerichtVorschau
//   Bericht::PdfSchreiben(seiten, datei);                           // EBerichtFehler
//
// Everything but the preview widget (report/BerichtVorschau.h, target bericht_vorschau)
// needs Qt Gui only (target bericht).

#include "report/Aufbereitung.h"
#include "report/BerichtFehler.h"
#include "report/Datenmenge.h"
#include "report/PdfExport.h"
#include "report/Seitenmaler.h"
#include "report/Seitenmodell.h"
#include "report/Vorlage.h"
