#pragma once

#include "report/Datenmenge.h"
#include "report/Seitenmodell.h"
#include "report/Vorlage.h"

#include <QDate>
#include <QList>

namespace Bericht {

// Most pages one report may have; a template that would need more fails to prepare.
constexpr int HoechsteSeitenzahl = 10000;

// Lays the template out over the data sets into pages (needs a QGuiApplication for the
// fonts). Every expression and every data band is checked first: a data set or field that
// `mengen` do not hold throws EBerichtFehler before anything is laid out, and so do a
// template without a page, two data sets of one name and more than HoechsteSeitenzahl
// pages. Field values are inserted as text and never evaluated again. [Date] prints
// `datum` as dd.mm.yyyy. With [TotalPages#] in use the pages are laid out a second time
// with the count of the first (and a third time should the count change).
//
// Each report page of the template starts a new page. Bands are placed by kind, not by
// their position in the designer: the report title at the top of the first page (above
// the page header unless the page says otherwise), the page header at the top of every
// page, then for each data band (in designer order) its header, one band per record and
// its footer (header and footer only when there are records), then the summary; the page
// footer sits at the bottom of every page. A band that does not fit on the rest of the
// page moves to a new page, which gets its page footer, then the page header and a header
// marked for reprint while its records continue; a header moves along with its first
// record. A stretching band taller than the room of such a new page is split between its
// text lines instead, empty lines being lines like any other: it starts where it stands,
// each page takes the lines that fit whole above its page footer, and the others go on at
// the top of the next (texts side by side each where they stopped); a page where not even
// one line fits takes none, and the band's header needs room for its first line only.
// [Page#] in such a band counts the page it starts on. A line taller than a page, and a
// band that does not stretch and is taller than a whole page, are placed once at the top of
// a page and cut off at the page footer.
//
// In a stretching band a text object with a stretch mode takes the height of its text;
// objects below it (design top at or below its design bottom, overlapping it sideways)
// move down by its growth, and the band grows to hold its objects, never below its design
// height. Text is wrapped inside the object's width minus the gaps; lines whose baseline
// lies below the object's bottom are cut off.
TSeiten Aufbereiten(const TBerichtVorlage& vorlage, const QList<TDatenmenge>& mengen,
                    const QDate& datum = QDate::currentDate());

} // namespace Bericht
