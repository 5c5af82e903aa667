#include "report/Aufbereitung.h"

#include "report/Ausdruck.h"
#include "report/BerichtFehler.h"
#include "report/Schriftwahl.h"
#include "report/Textsatz.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr double genau = 1e-6;
// Most bands one report may place (bands without height never fill a page).
constexpr int hoechsteBandzahl = 1000000;

// A data band with the header before it and the footer after it in the designer.
struct TGruppe {
    const TBand* Kopf = nullptr;
    const TBand* Daten = nullptr;
    const TBand* Fuss = nullptr;
    int Menge = -1;
};

struct TSeitenPlan {
    const TVorlagenSeite* Vorlage = nullptr;
    std::vector<const TBand*> Titel;
    std::vector<const TBand*> Seitenkoepfe;
    std::vector<TGruppe> Gruppen;
    std::vector<const TBand*> Zusammenfassungen;
    std::vector<const TBand*> Seitenfuesse;
};

// What the check before the layout found.
struct TPlan {
    std::vector<TSeitenPlan> Seiten;
    QHash<const TObjekt*, TAusdruck> Ausdruecke;
    bool Gesamtseiten = false;
};

int DatenmengeDesBands(const TBand& band, const QList<TDatenmenge>& mengen) {
    if (band.Datenmenge.isEmpty())
        return -1;
    const int index = Bericht::MengenIndex(mengen, band.Datenmenge);
    if (index < 0)
        throw EBerichtFehler(QStringLiteral("Das Datenband \"%1\" läuft über die unbekannte "
                                            "Datenmenge \"%2\".")
                                 .arg(band.Name, band.Datenmenge));
    return index;
}

TSeitenPlan SeitePlanen(const TVorlagenSeite& seite, const QList<TDatenmenge>& mengen) {
    std::vector<const TBand*> baender;
    for (const TBand& band : seite.Baender)
        baender.push_back(&band);
    std::stable_sort(baender.begin(), baender.end(),
                     [](const TBand* a, const TBand* b) { return a->Oben < b->Oben; });
    TSeitenPlan plan;
    plan.Vorlage = &seite;
    const TBand* kopf = nullptr;
    for (const TBand* band : baender) {
        switch (band->Art) {
        case TBandArt::Berichtstitel:
            plan.Titel.push_back(band);
            break;
        case TBandArt::Seitenkopf:
            plan.Seitenkoepfe.push_back(band);
            break;
        case TBandArt::Kopf:
            kopf = band;
            break;
        case TBandArt::Daten:
            plan.Gruppen.push_back({kopf, band, nullptr, DatenmengeDesBands(*band, mengen)});
            kopf = nullptr;
            break;
        case TBandArt::Fuss:
            if (!plan.Gruppen.empty() && !plan.Gruppen.back().Fuss)
                plan.Gruppen.back().Fuss = band;
            break;
        case TBandArt::Zusammenfassung:
            plan.Zusammenfassungen.push_back(band);
            break;
        case TBandArt::Seitenfuss:
            plan.Seitenfuesse.push_back(band);
            break;
        }
    }
    return plan;
}

TPlan Planen(const TBerichtVorlage& vorlage, const QList<TDatenmenge>& mengen) {
    if (vorlage.Seiten.empty())
        throw EBerichtFehler(QStringLiteral("Die Berichtsvorlage enthält keine Seite."));
    for (qsizetype i = 0; i < mengen.size(); ++i)
        if (Bericht::MengenIndex(mengen, mengen[i].Name()) != i)
            throw EBerichtFehler(QStringLiteral("Die Datenmenge \"%1\" ist doppelt angegeben.")
                                     .arg(mengen[i].Name()));
    TPlan plan;
    for (const TVorlagenSeite& seite : vorlage.Seiten) {
        plan.Seiten.push_back(SeitePlanen(seite, mengen));
        for (const TBand& band : seite.Baender)
            for (const TObjekt& objekt : band.Objekte) {
                if (objekt.Art != TObjekt::TArt::Text)
                    continue;
                TAusdruck ausdruck = Bericht::AusdruckZerlegen(objekt.Text, mengen, objekt.Name);
                plan.Gesamtseiten = plan.Gesamtseiten || ausdruck.Gesamtseiten;
                plan.Ausdruecke.insert(&objekt, std::move(ausdruck));
            }
    }
    return plan;
}

// Installed families and their measures, kept over the passes of one preparation.
class TMasse {
public:
    QString Familie(const QString& name) {
        auto treffer = familien.find(name);
        if (treffer == familien.end())
            treffer = familien.insert(name, Bericht::Schriftfamilie(name));
        return *treffer;
    }

    const TSchriftMass& Mass(const QString& familie, bool kursiv) {
        const QString schluessel = familie + (kursiv ? QStringLiteral("/k") : QString());
        auto treffer = masse.find(schluessel);
        if (treffer == masse.end())
            treffer = masse.insert(schluessel, std::make_shared<TSchriftMass>(familie, kursiv));
        return **treffer;
    }

private:
    QHash<QString, QString> familien;
    QHash<QString, std::shared_ptr<TSchriftMass>> masse;
};

// The box of one text line, from the top of its line to the top of the next.
struct TZeilenRaum {
    double Oben = 0;
    double Unten = 0;
};

// A band laid out on its own: contents relative to its top left. Zeilen holds every text
// line, empty ones included, numbered from 0 as its pieces are; a split goes between them.
struct TBandSatz {
    double Hoehe = 0;
    TSeite Inhalt;
    QList<TZeilenRaum> Zeilen;
};

// A band split between pages: the part that stays on the page and the part that goes on,
// each relative to its own top.
struct TTeilung {
    TBandSatz Oben;
    TBandSatz Rest;
};

// One object of a band while it is set.
struct TObjektSatz {
    TObjektSatz(const TObjekt& objekt, const QRectF& kasten)
        : Objekt(&objekt)
        , Kasten(kasten)
        , DesignUnten(kasten.bottom()) {}

    const TObjekt* Objekt = nullptr;
    QRectF Kasten;          // after stretching and shifting (lines: their normalised box)
    double DesignUnten = 0; // bottom of the normalised box as designed
    // text objects
    QList<TSatzzeile> Zeilen;
    QString Familie;
    double Aufstieg = 0;
    double Zeilenhoehe = 0;
};

bool Nebeneinander(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() + genau && b.left() < a.right() + genau;
}

bool Waagerecht(const TLinie& linie) {
    return std::abs(linie.Bis.y() - linie.Von.y()) <= genau;
}

// Adds what lies of the line between `oben` and `unten`, drawn from its upper end.
void LinieBeschneiden(TLinie linie, double oben, double unten, QList<TLinie>& ziel) {
    if (linie.Von.y() > linie.Bis.y())
        std::swap(linie.Von, linie.Bis);
    if (linie.Von.y() > unten + genau || linie.Bis.y() < oben - genau)
        return;
    if (!Waagerecht(linie)) {
        const QPointF von = linie.Von;
        const QPointF weg = linie.Bis - linie.Von;
        linie.Von = von + weg * std::max(0.0, (oben - von.y()) / weg.y());
        linie.Bis = von + weg * std::min(1.0, (unten - von.y()) / weg.y());
    }
    ziel.append(linie);
}

bool Leer(const TSeite& inhalt) {
    return inhalt.Texte.isEmpty() && inhalt.Flaechen.isEmpty() && inhalt.Linien.isEmpty();
}

// Whether an area or a line reaches below `hoehe`.
bool SichtbarUnter(const TSeite& inhalt, double hoehe) {
    return std::any_of(inhalt.Flaechen.begin(), inhalt.Flaechen.end(),
                       [hoehe](const TFlaeche& flaeche) {
                           return flaeche.Rechteck.bottom() > hoehe + genau;
                       }) ||
           std::any_of(inhalt.Linien.begin(), inhalt.Linien.end(), [hoehe](const TLinie& linie) {
               return std::max(linie.Von.y(), linie.Bis.y()) > hoehe + genau;
           });
}

// Splits a band laid out on its own at `schnitt` below its top, between its text lines
// (empty lines are lines like any other): a line stays when it ends above the cut; the rest
// begins with the top of the first line that goes on, at the cut at the latest, so that texts
// side by side each go on where they stopped. At least one line stays and, should all fit
// while something visible reaches below the cut, the lowest line with text goes on with
// the lines below it, so that the rest is not left without text (a rest with nothing to see
// is left empty); where that cannot be, nothing is split. With `erzwingen`, for a page on
// which no line fits, the band is split at the cut whatever lies above it, unless a line
// runs across the cut. Areas and upright or slanted lines that reach below the cut are cut
// there and go on from the top of the rest; horizontal lines stay on the side of the cut
// they lie on.
std::optional<TTeilung> Teilen(const TBandSatz& satz, double schnitt, bool erzwingen) {
    if (schnitt <= genau)
        return std::nullopt;
    const qsizetype anzahlZeilen = satz.Zeilen.size();
    std::vector<bool> bleibt(size_t(anzahlZeilen), false);
    std::vector<bool> mitText(size_t(anzahlZeilen), false);
    for (const TTextStueck& stueck : satz.Inhalt.Texte)
        mitText[size_t(stueck.Zeile)] = true;
    bool quer = false; // a line runs across the cut
    for (qsizetype i = 0; i < anzahlZeilen; ++i) {
        const TZeilenRaum& zeile = satz.Zeilen[i];
        bleibt[size_t(i)] = zeile.Unten <= schnitt + genau;
        quer = quer || (zeile.Oben < schnitt - genau && zeile.Unten > schnitt + genau);
    }
    const auto anzahl = [&bleibt](bool wert) {
        return std::count(bleibt.begin(), bleibt.end(), wert);
    };
    if (erzwingen && quer)
        return std::nullopt;
    if (!erzwingen) {
        if (!satz.Inhalt.Texte.isEmpty() && anzahl(false) == 0 &&
            SichtbarUnter(satz.Inhalt, schnitt)) {
            double unterste = 0;
            for (qsizetype i = 0; i < anzahlZeilen; ++i)
                if (mitText[size_t(i)])
                    unterste = std::max(unterste, satz.Zeilen[i].Oben);
            for (qsizetype i = 0; i < anzahlZeilen; ++i)
                bleibt[size_t(i)] = satz.Zeilen[i].Oben < unterste - genau;
        }
        if (anzahl(true) == 0)
            return std::nullopt;
    }
    double anfang = schnitt;
    for (qsizetype i = 0; i < anzahlZeilen; ++i)
        if (!bleibt[size_t(i)])
            anfang = std::min(anfang, satz.Zeilen[i].Oben);

    TTeilung teilung;
    teilung.Oben.Hoehe = schnitt;
    teilung.Rest.Hoehe = satz.Hoehe - anfang;
    TSeite& oben = teilung.Oben.Inhalt;
    TSeite& rest = teilung.Rest.Inhalt;
    for (TFlaeche flaeche : satz.Inhalt.Flaechen) {
        if (flaeche.Rechteck.top() < schnitt - genau) {
            TFlaeche teil = flaeche;
            teil.Rechteck.setBottom(std::min(teil.Rechteck.bottom(), schnitt));
            oben.Flaechen.append(teil);
        }
        if (flaeche.Rechteck.bottom() > schnitt + genau) {
            flaeche.Rechteck.setTop(std::max(flaeche.Rechteck.top(), anfang));
            flaeche.Rechteck.translate(0, -anfang);
            rest.Flaechen.append(flaeche);
        }
    }
    // Each part numbers its lines from 0 in the order they come.
    std::vector<int> nummer(size_t(anzahlZeilen), 0);
    for (qsizetype i = 0; i < anzahlZeilen; ++i) {
        TZeilenRaum zeile = satz.Zeilen[i];
        QList<TZeilenRaum>& ziel = bleibt[size_t(i)] ? teilung.Oben.Zeilen : teilung.Rest.Zeilen;
        if (!bleibt[size_t(i)]) {
            zeile.Oben -= anfang;
            zeile.Unten -= anfang;
        }
        nummer[size_t(i)] = int(ziel.size());
        ziel.append(zeile);
    }
    for (TTextStueck stueck : satz.Inhalt.Texte) {
        const bool bleibtStueck = bleibt[size_t(stueck.Zeile)];
        stueck.Zeile = nummer[size_t(stueck.Zeile)];
        if (bleibtStueck) {
            oben.Texte.append(stueck);
        } else {
            stueck.Grundlinie.ry() -= anfang;
            stueck.Oben -= anfang;
            stueck.Unten -= anfang;
            rest.Texte.append(stueck);
        }
    }
    const QPointF hoch(0, -anfang);
    for (TLinie linie : satz.Inhalt.Linien) {
        if (Waagerecht(linie)) {
            if (linie.Von.y() <= schnitt + genau) {
                oben.Linien.append(linie);
            } else {
                linie.Von += hoch;
                linie.Bis += hoch;
                rest.Linien.append(linie);
            }
            continue;
        }
        LinieBeschneiden(linie, -std::numeric_limits<double>::infinity(), schnitt, oben.Linien);
        if (std::max(linie.Von.y(), linie.Bis.y()) > schnitt + genau) {
            linie.Von += hoch;
            linie.Bis += hoch;
            LinieBeschneiden(linie, 0, std::numeric_limits<double>::infinity(), rest.Linien);
        }
    }
    return teilung;
}

class TLauf {
public:
    TLauf(const TPlan& plan, const QList<TDatenmenge>& mengen, const QString& datum, int gesamt,
          TMasse& masse)
        : plan(plan)
        , mengen(mengen)
        , datum(datum)
        , gesamt(gesamt)
        , masse(masse)
        , aktuell(mengen.size(), 0) {}

    TSeiten Ausfuehren() {
        for (const TSeitenPlan& seitenplan : plan.Seiten) {
            this->seitenplan = &seitenplan;
            neuDruck = nullptr;
            SeiteBeginnen(true);
            for (const TGruppe& gruppe : seitenplan.Gruppen)
                GruppeDrucken(gruppe);
            for (const TBand* band : seitenplan.Zusammenfassungen)
                Drucken(*band);
            SeiteAbschliessen();
        }
        return seiten;
    }

private:
    const TVorlagenSeite& Vorlage() const { return *seitenplan->Vorlage; }
    double Links(const TBand& band) const { return Vorlage().RandLinks + band.Links; }
    bool Passt(double hoehe) const { return frisch || y + hoehe <= grenze + genau; }

    int Anzahl(const TGruppe& gruppe) const {
        return gruppe.Menge >= 0 ? mengen[gruppe.Menge].Anzahl() : gruppe.Daten->Zeilen;
    }

    void GruppeDrucken(const TGruppe& gruppe) {
        const int anzahl = Anzahl(gruppe);
        if (anzahl == 0)
            return;
        if (gruppe.Menge >= 0)
            aktuell[gruppe.Menge] = 0;
        if (gruppe.Kopf) {
            const TBand* neu = gruppe.Kopf->NeuDruck ? gruppe.Kopf : nullptr;
            if (!Passt(Setzen(*gruppe.Kopf).Hoehe + ErsterTeil(*gruppe.Daten, neu)))
                Seitenwechsel();
            Drucken(*gruppe.Kopf);
        }
        neuDruck = gruppe.Kopf && gruppe.Kopf->NeuDruck ? gruppe.Kopf : nullptr;
        for (int satz = 0; satz < anzahl; ++satz) {
            if (gruppe.Menge >= 0)
                aktuell[gruppe.Menge] = satz;
            Drucken(*gruppe.Daten);
        }
        neuDruck = nullptr;
        if (gruppe.Fuss)
            Drucken(*gruppe.Fuss);
    }

    void SeiteBeginnen(bool ersteSeite) {
        if (seiten.size() >= Bericht::HoechsteSeitenzahl)
            throw EBerichtFehler(QStringLiteral("Der Bericht hätte mehr als %1 Seiten.")
                                     .arg(Bericht::HoechsteSeitenzahl));
        TSeite seite;
        seite.Groesse = QSizeF(Vorlage().Breite, Vorlage().Hoehe);
        seiten.append(seite);
        zeile = 0;
        y = Vorlage().RandOben;
        grenze = Vorlage().Hoehe - Vorlage().RandUnten - FussHoehe();
        frisch = true;
        const bool titel = ersteSeite && !seitenplan->Titel.empty();
        if (titel && Vorlage().TitelVorKopf)
            Oben(seitenplan->Titel);
        Oben(seitenplan->Seitenkoepfe);
        if (titel && !Vorlage().TitelVorKopf)
            Oben(seitenplan->Titel);
        if (neuDruck)
            Oben({neuDruck});
        frisch = !titel;
    }

    double FussHoehe() {
        double hoehe = 0;
        for (const TBand* band : seitenplan->Seitenfuesse)
            hoehe += Setzen(*band).Hoehe;
        return hoehe;
    }

    void SeiteAbschliessen() {
        double fussY = Vorlage().Hoehe - Vorlage().RandUnten - FussHoehe();
        for (const TBand* band : seitenplan->Seitenfuesse) {
            const TBandSatz satz = Setzen(*band);
            Platzieren(satz, QPointF(Links(*band), fussY), Vorlage().Hoehe);
            fussY += satz.Hoehe;
        }
    }

    void Seitenwechsel() {
        SeiteAbschliessen();
        SeiteBeginnen(false);
    }

    // Bands at the top of a page: placed without a page break, cut off at the page footer.
    void Oben(const std::vector<const TBand*>& baender) {
        for (const TBand* band : baender) {
            const TBandSatz satz = Setzen(*band);
            Platzieren(satz, QPointF(Links(*band), y), grenze);
            y += satz.Hoehe;
        }
    }

    void Drucken(const TBand& band) {
        if (++bandzahl > hoechsteBandzahl)
            throw EBerichtFehler(
                QStringLiteral("Der Bericht hätte mehr als %1 Bänder.").arg(hoechsteBandzahl));
        TBandSatz satz = Setzen(band);
        if (y + satz.Hoehe > grenze + genau && Teilbar(band, satz, neuDruck)) {
            Aufteilen(std::move(satz), Links(band));
            return;
        }
        if (!Passt(satz.Hoehe)) {
            Seitenwechsel();
            satz = Setzen(band);
        }
        Platzieren(satz, QPointF(Links(band), y), grenze);
        y += satz.Hoehe;
        frisch = false;
    }

    // Room for bands on a page that holds nothing but the page header and `kopf`.
    double LeererRaum(const TBand* kopf) {
        double oben = Vorlage().RandOben;
        for (const TBand* band : seitenplan->Seitenkoepfe)
            oben += Setzen(*band).Hoehe;
        if (kopf)
            oben += Setzen(*kopf).Hoehe;
        return Vorlage().Hoehe - Vorlage().RandUnten - FussHoehe() - oben;
    }

    // A stretching band taller than the room of an empty page, where `kopf` is reprinted,
    // is split between pages.
    bool Teilbar(const TBand& band, const TBandSatz& satz, const TBand* kopf) {
        if (!band.Dehnbar)
            return false;
        const double raum = LeererRaum(kopf);
        return raum > genau && satz.Hoehe > raum + genau;
    }

    // The height a band needs below its header: all of it, or its first line where it is
    // split.
    double ErsterTeil(const TBand& band, const TBand* kopf) {
        const TBandSatz satz = Setzen(band);
        if (!Teilbar(band, satz, kopf))
            return satz.Hoehe;
        double hoehe = satz.Hoehe;
        for (const TZeilenRaum& zeile : satz.Zeilen)
            hoehe = std::min(hoehe, zeile.Unten);
        return Teilen(satz, hoehe, false) ? hoehe : satz.Hoehe;
    }

    // Places a band in parts, as many lines on each page as fit above its page footer and
    // the rest on the next pages, below the page header and the reprinted header. A part
    // holds at least one line; on a page where not even that fits, the band starts on the
    // next page, and only where no page could hold its first line is that line cut off.
    // Empty room at the band's end goes on to no further page.
    void Aufteilen(TBandSatz satz, double links) {
        while (satz.Hoehe > grenze - y + genau) {
            std::optional<TTeilung> teilung = Teilen(satz, grenze - y, false);
            if (!teilung && frisch)
                teilung = Teilen(satz, grenze - y, true);
            if (!teilung && frisch)
                break;
            if (teilung) {
                Platzieren(teilung->Oben, QPointF(links, y), grenze);
                satz = std::move(teilung->Rest);
            }
            if (Leer(satz.Inhalt)) {
                satz.Hoehe = grenze - y;
                break;
            }
            Seitenwechsel();
        }
        Platzieren(satz, QPointF(links, y), grenze);
        y += satz.Hoehe;
        frisch = false;
    }

    void Platzieren(const TBandSatz& satz, const QPointF& ursprung, double unten) {
        // Nothing below `unten`: texts by their baseline, areas and lines cut there.
        TSeite& seite = seiten.last();
        for (TFlaeche flaeche : satz.Inhalt.Flaechen) {
            flaeche.Rechteck.translate(ursprung);
            if (flaeche.Rechteck.top() >= unten)
                continue;
            flaeche.Rechteck.setBottom(std::min(flaeche.Rechteck.bottom(), unten));
            seite.Flaechen.append(flaeche);
        }
        for (TTextStueck stueck : satz.Inhalt.Texte) {
            stueck.Grundlinie += ursprung;
            if (stueck.Grundlinie.y() > unten + genau)
                continue;
            stueck.Oben += ursprung.y();
            stueck.Unten += ursprung.y();
            stueck.Zeile += zeile;
            seite.Texte.append(stueck);
        }
        for (TLinie linie : satz.Inhalt.Linien) {
            linie.Von += ursprung;
            linie.Bis += ursprung;
            LinieBeschneiden(linie, -std::numeric_limits<double>::infinity(), unten, seite.Linien);
        }
        zeile += int(satz.Zeilen.size());
    }

    QString Auswerten(const TAusdruck& ausdruck) const {
        QString text;
        for (const TAusdruckTeil& teil : ausdruck.Teile) {
            switch (teil.Art) {
            case TAusdruckTeil::TArt::Text:
                text += teil.Text;
                break;
            case TAusdruckTeil::TArt::Feld:
                text += mengen[teil.Menge].Wert(aktuell[teil.Menge], teil.Feld);
                break;
            case TAusdruckTeil::TArt::Seite:
                text += QString::number(seiten.size());
                break;
            case TAusdruckTeil::TArt::Seiten:
                text += QString::number(gesamt);
                break;
            case TAusdruckTeil::TArt::Datum:
                text += datum;
                break;
            case TAusdruckTeil::TArt::Leer:
                break;
            }
        }
        return text;
    }

    TObjektSatz TextVorbereiten(const TObjekt& objekt) {
        TObjektSatz satz(objekt, objekt.Lage);
        satz.Familie = masse.Familie(objekt.Schrift.Name);
        const TSchriftMass& mass = masse.Mass(satz.Familie, objekt.Schrift.Kursiv);
        const double em = objekt.Schrift.Hoehe;
        satz.Aufstieg = mass.Aufstieg(em);
        const double schrifthoehe = mass.Aufstieg(em) + mass.Abstieg(em);
        satz.Zeilenhoehe = std::max(schrifthoehe / 2, schrifthoehe + objekt.Zeilenabstand);
        const double innen = std::max(0.0, objekt.Lage.width() - 2 * objekt.AbstandX);
        const QString text = Auswerten(plan.Ausdruecke.value(&objekt));
        for (const TAbsatz& absatz : Bericht::Absaetze(text, objekt.Tags, false))
            satz.Zeilen +=
                Bericht::Umbrechen(absatz, innen, objekt.Umbruch, mass, objekt.Schrift.Fett, em);
        return satz;
    }

    static void Dehnen(TObjektSatz& satz) {
        const TObjekt& objekt = *satz.Objekt;
        const double hoehe = 2 * objekt.AbstandY + satz.Zeilen.size() * satz.Zeilenhoehe;
        satz.Kasten.setHeight(
            objekt.Dehnung == TDehnung::Band ? std::max(hoehe, objekt.Lage.height()) : hoehe);
    }

    // Moves every object down by the growth of the objects above it.
    static void Verschieben(std::vector<TObjektSatz>& saetze) {
        std::vector<TObjektSatz*> reihe;
        for (TObjektSatz& satz : saetze)
            reihe.push_back(&satz);
        std::stable_sort(reihe.begin(), reihe.end(),
                         [](const TObjektSatz* a, const TObjektSatz* b) {
                             return a->Kasten.top() < b->Kasten.top();
                         });
        for (size_t k = 0; k < reihe.size(); ++k) {
            double versatz = 0;
            for (size_t j = 0; j < k; ++j)
                if (reihe[j]->DesignUnten <= reihe[k]->Kasten.top() + genau &&
                    Nebeneinander(reihe[j]->Kasten, reihe[k]->Kasten))
                    versatz = std::max(versatz, reihe[j]->Kasten.bottom() - reihe[j]->DesignUnten);
            reihe[k]->Kasten.translate(0, versatz);
        }
    }

    TBandSatz Setzen(const TBand& band) {
        std::vector<TObjektSatz> saetze;
        for (const TObjekt& objekt : band.Objekte) {
            if (objekt.Art == TObjekt::TArt::Text) {
                saetze.push_back(TextVorbereiten(objekt));
                if (band.Dehnbar && objekt.Dehnung != TDehnung::Keine)
                    Dehnen(saetze.back());
            } else {
                saetze.emplace_back(objekt, objekt.Lage.normalized());
            }
        }
        TBandSatz ergebnis;
        ergebnis.Hoehe = band.Hoehe;
        if (band.Dehnbar) {
            Verschieben(saetze);
            for (const TObjektSatz& satz : saetze)
                ergebnis.Hoehe = std::max(ergebnis.Hoehe, satz.Kasten.bottom());
            for (TObjektSatz& satz : saetze)
                if (satz.Objekt->Art == TObjekt::TArt::Text &&
                    satz.Objekt->Dehnung == TDehnung::Band)
                    satz.Kasten.setBottom(std::max(satz.Kasten.bottom(), ergebnis.Hoehe));
        }
        for (const TObjektSatz& satz : saetze)
            Ausgeben(satz, ergebnis);
        return ergebnis;
    }

    static void Ausgeben(const TObjektSatz& satz, TBandSatz& ergebnis) {
        const TObjekt& objekt = *satz.Objekt;
        switch (objekt.Art) {
        case TObjekt::TArt::Text:
            if (objekt.Fuellung.isValid())
                ergebnis.Inhalt.Flaechen.append(
                    {satz.Kasten, TFigur::Rechteck, objekt.Fuellung, {}, 0});
            TextAusgeben(satz, ergebnis);
            RahmenAusgeben(objekt.Rahmen, satz.Kasten, ergebnis.Inhalt.Linien);
            break;
        case TObjekt::TArt::Linie: {
            const QPointF versatz(0, satz.Kasten.top() - objekt.Lage.normalized().top());
            ergebnis.Inhalt.Linien.append({objekt.Lage.topLeft() + versatz,
                                           objekt.Lage.bottomRight() + versatz,
                                           objekt.Rahmen.Breite, objekt.Rahmen.Farbe});
            break;
        }
        case TObjekt::TArt::Form:
            ergebnis.Inhalt.Flaechen.append({satz.Kasten, objekt.Form, objekt.Fuellung,
                                             objekt.Rahmen.Farbe, objekt.Rahmen.Breite});
            break;
        }
    }

    static void TextAusgeben(const TObjektSatz& satz, TBandSatz& ergebnis) {
        const TObjekt& objekt = *satz.Objekt;
        const QRectF& kasten = satz.Kasten;
        const double frei =
            kasten.height() - 2 * objekt.AbstandY - satz.Zeilen.size() * satz.Zeilenhoehe;
        double oben = kasten.top() + objekt.AbstandY;
        if (frei > 0 && objekt.Senkrecht == TSenkrecht::Mitte)
            oben += frei / 2;
        else if (frei > 0 && objekt.Senkrecht == TSenkrecht::Unten)
            oben += frei;
        for (const TSatzzeile& zeile : satz.Zeilen) {
            const double grundlinie = oben + satz.Aufstieg;
            if (grundlinie > kasten.bottom() + genau)
                break;
            double x = kasten.left() + objekt.AbstandX;
            if (objekt.Waagerecht == TWaagerecht::Rechts)
                x = kasten.right() - objekt.AbstandX - zeile.Breite;
            else if (objekt.Waagerecht == TWaagerecht::Mitte)
                x = kasten.left() + (kasten.width() - zeile.Breite) / 2;
            for (const TTextTeil& teil : zeile.Teile) {
                TTextStueck stueck;
                stueck.Grundlinie = QPointF(x, grundlinie);
                stueck.Breite = teil.Breite;
                stueck.Oben = oben;
                stueck.Unten = oben + satz.Zeilenhoehe;
                stueck.Text = teil.Text;
                stueck.Schrift = objekt.Schrift;
                stueck.Schrift.Name = satz.Familie;
                stueck.Schrift.Fett = objekt.Schrift.Fett || teil.Fett;
                stueck.Zeile = int(ergebnis.Zeilen.size());
                ergebnis.Inhalt.Texte.append(stueck);
                x += teil.Breite;
            }
            // An empty line has no pieces, yet it is a line the band can be split after.
            ergebnis.Zeilen.append({oben, oben + satz.Zeilenhoehe});
            oben += satz.Zeilenhoehe;
        }
    }

    static void RahmenAusgeben(const TRahmen& rahmen, const QRectF& kasten, QList<TLinie>& linien) {
        if (rahmen.Oben)
            linien.append({kasten.topLeft(), kasten.topRight(), rahmen.Breite, rahmen.Farbe});
        if (rahmen.Unten)
            linien.append({kasten.bottomLeft(), kasten.bottomRight(), rahmen.Breite, rahmen.Farbe});
        if (rahmen.Links)
            linien.append({kasten.topLeft(), kasten.bottomLeft(), rahmen.Breite, rahmen.Farbe});
        if (rahmen.Rechts)
            linien.append({kasten.topRight(), kasten.bottomRight(), rahmen.Breite, rahmen.Farbe});
    }

    const TPlan& plan;
    const QList<TDatenmenge>& mengen;
    const QString datum;
    const int gesamt;
    TMasse& masse;
    QList<int> aktuell; // the current record of each data set
    const TSeitenPlan* seitenplan = nullptr;
    const TBand* neuDruck = nullptr; // header to reprint on a new page
    TSeiten seiten;
    double y = 0;       // where the next band goes
    double grenze = 0;  // top of the page footer
    bool frisch = true; // nothing but page header and reprinted header on the page yet
    int zeile = 0;      // number of the next text line on the page
    int bandzahl = 0;
};

} // namespace

namespace Bericht {

TSeiten Aufbereiten(const TBerichtVorlage& vorlage, const QList<TDatenmenge>& mengen,
                    const QDate& datum) {
    const TPlan plan = Planen(vorlage, mengen);
    const QString datumText = datum.toString(QStringLiteral("dd.MM.yyyy"));
    TMasse masse;
    int gesamt = 0;
    TSeiten seiten = TLauf(plan, mengen, datumText, gesamt, masse).Ausfuehren();
    for (int lauf = 0; plan.Gesamtseiten && lauf < 2 && seiten.size() != gesamt; ++lauf) {
        gesamt = int(seiten.size());
        seiten = TLauf(plan, mengen, datumText, gesamt, masse).Ausfuehren();
    }
    return seiten;
}

} // namespace Bericht
