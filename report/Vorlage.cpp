/*
 * Builds a TBerichtVorlage from template XML parsed with pugixml. VorlageLesen checks the root and
 * walks its pages; Seite walks a page's bands and Band a band's objects. Child elements are
 * matched by exact name against the tables below, and all others are skipped, as are those whose
 * Visible reads false. Attributes go through small readers that fall back to a default when a
 * value is missing or doesn't parse. Only page sizes and margins are converted from millimetres;
 * other lengths are taken as written.
 */
#include "report/Vorlage.h"

#include "report/BerichtFehler.h"

#include <QFile>

#include <pugixml.hpp>

#include <cmath>
#include <cstring>

namespace {

// 96 units per inch over 25.4 mm per inch: 210 mm gives 793.7 units and 10 mm gives 37.8, the
// header's defaults.
constexpr double einheitenJeMm = 96.0 / 25.4;

// A missing attribute reads as empty text, which every reader below turns into its default.
QString Text(const pugi::xml_attribute& attribut) {
    return QString::fromUtf8(attribut.value());
}

QString Wert(const pugi::xml_node& knoten, const char* name) {
    return Text(knoten.attribute(name));
}

double Zahl(const pugi::xml_node& knoten, const char* name, double vorgabe) {
    const pugi::xml_attribute attribut = knoten.attribute(name);
    if (!attribut)
        return vorgabe;
    bool ok = false;
    const double zahl = Text(attribut).trimmed().toDouble(&ok);
    return ok && std::isfinite(zahl) ? zahl : vorgabe;
}

// Decimal only: "0x5" fails and gives the default.
int Ganzzahl(const pugi::xml_node& knoten, const char* name, int vorgabe) {
    bool ok = false;
    const int zahl = Wert(knoten, name).trimmed().toInt(&ok);
    return ok ? zahl : vorgabe;
}

// Anything but True, False (in any case), 1 or 0, including a missing attribute, leaves the
// default.
bool Schalter(const pugi::xml_node& knoten, const char* name, bool vorgabe) {
    const QString text = Wert(knoten, name).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
        text == QLatin1String("0"))
        return false;
    return vorgabe;
}

// A colour as the designer writes it: a number 0x00BBGGRR, decimal or "$" hexadecimal; the
// system colours (high byte set) of window, window text and button face; "clNone" and the
// number it stands for mean no colour.
QColor Farbe(const pugi::xml_node& knoten, const char* name, const QColor& vorgabe) {
    const QString text = Wert(knoten, name).trimmed();
    if (text.isEmpty())
        return vorgabe;
    if (text.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0)
        return {};
    bool ok = false;
    // The number is cut to 32 bits, and the low byte is red: "$0000FF" and "255" both give pure
    // red, while "$FF0000" gives blue.
    const qint64 zahl =
        text.startsWith('$') ? text.mid(1).toLongLong(&ok, 16) : text.toLongLong(&ok);
    if (!ok)
        return vorgabe;
    const auto wert = quint32(zahl);
    if (wert == 0x1FFFFFFF)
        return {};
    // With the high byte set, only the low byte picks a colour; any index not listed yields the
    // caller's default.
    if (wert & 0xFF000000) {
        switch (wert & 0xFF) {
        case 5:
            return Qt::white;
        case 8:
            return Qt::black;
        case 15:
            return QColor(0xF0, 0xF0, 0xF0);
        default:
            return vorgabe;
        }
    }
    return QColor(int(wert & 0xFF), int((wert >> 8) & 0xFF), int((wert >> 16) & 0xFF));
}

TSchrift Schrift(const pugi::xml_node& knoten) {
    TSchrift schrift;
    // A missing or blank name keeps the struct's default family.
    const QString name = Wert(knoten, "Font.Name").trimmed();
    if (!name.isEmpty())
        schrift.Name = name;
    // A negative height is the em height in pixels, a positive one the cell height, which
    // is taken for the em height as well.
    const double hoehe = std::abs(Zahl(knoten, "Font.Height", 0));
    // A height of zero, or a missing height, keeps the default em height.
    if (hoehe > 0)
        schrift.Hoehe = hoehe;
    const int stil = Ganzzahl(knoten, "Font.Style", 0);
    // Style bits: "5" gives bold and underlined.
    schrift.Fett = stil & 1;
    schrift.Kursiv = stil & 2;
    schrift.Unterstrichen = stil & 4;
    schrift.Farbe = Farbe(knoten, "Font.Color", Qt::black);
    // A font without a colour is drawn black rather than invisible.
    if (!schrift.Farbe.isValid())
        schrift.Farbe = Qt::black;
    return schrift;
}

// "Frame.Typ" as a bit set (1 left, 2 right, 4 top, 8 bottom) or as names "ftLeft, ftTop".
TRahmen Rahmen(const pugi::xml_node& knoten) {
    TRahmen rahmen;
    const QString typ = Wert(knoten, "Frame.Typ");
    bool ok = false;
    // A number decides by its bits. Otherwise names are found as substrings in any case, so
    // "ftLeft, ftBottom" sets left and bottom.
    const int bits = typ.trimmed().toInt(&ok);
    auto gesetzt = [&](int bit, const char* name) {
        return ok ? (bits & bit) != 0 : typ.contains(QLatin1String(name), Qt::CaseInsensitive);
    };
    rahmen.Links = gesetzt(1, "ftLeft");
    rahmen.Rechts = gesetzt(2, "ftRight");
    rahmen.Oben = gesetzt(4, "ftTop");
    rahmen.Unten = gesetzt(8, "ftBottom");
    rahmen.Breite = std::max(0.0, Zahl(knoten, "Frame.Width", 1));
    rahmen.Farbe = Farbe(knoten, "Frame.Color", Qt::black);
    // A frame without a colour falls back to the default frame, which has no sides and so isn't
    // visible.
    if (!rahmen.Farbe.isValid())
        rahmen = TRahmen{};
    return rahmen;
}

template <typename T> struct TName {
    const char* Text;
    T Wert;
};

// The trimmed value is compared without regard to case; the first matching entry wins, and no
// match gives the default.
template <typename T, size_t N>
T Auswahl(const pugi::xml_node& knoten, const char* name, const TName<T> (&namen)[N], T vorgabe) {
    const QString text = Wert(knoten, name).trimmed();
    for (const auto& eintrag : namen)
        if (text.compare(QLatin1String(eintrag.Text), Qt::CaseInsensitive) == 0)
            return eintrag.Wert;
    return vorgabe;
}

constexpr TName<TWaagerecht> waagerecht[] = {
    {"haLeft", TWaagerecht::Links},
    {"haRight", TWaagerecht::Rechts},
    {"haCenter", TWaagerecht::Mitte},
    {"haBlock", TWaagerecht::Block},
};
constexpr TName<TSenkrecht> senkrecht[] = {
    {"vaTop", TSenkrecht::Oben},
    {"vaCenter", TSenkrecht::Mitte},
    {"vaBottom", TSenkrecht::Unten},
};
constexpr TName<TDehnung> dehnung[] = {
    {"smActualHeight", TDehnung::Text},
    {"smMaxHeight", TDehnung::Band},
};
constexpr TName<TFigur> formen[] = {
    {"skRectangle", TFigur::Rechteck},   {"skRoundRectangle", TFigur::RundRechteck},
    {"skEllipse", TFigur::Ellipse},      {"skTriangle", TFigur::Dreieck},
    {"skDiamond", TFigur::Raute},        {"skDiagonal1", TFigur::Diagonale1},
    {"skDiagonal2", TFigur::Diagonale2},
};
constexpr TName<TBandArt> bandarten[] = {
    {"TfrxReportTitle", TBandArt::Berichtstitel},
    {"TfrxPageHeader", TBandArt::Seitenkopf},
    {"TfrxHeader", TBandArt::Kopf},
    {"TfrxMasterData", TBandArt::Daten},
    {"TfrxFooter", TBandArt::Fuss},
    {"TfrxReportSummary", TBandArt::Zusammenfassung},
    {"TfrxPageFooter", TBandArt::Seitenfuss},
};
constexpr TName<TObjekt::TArt> objektarten[] = {
    {"TfrxMemoView", TObjekt::TArt::Text},
    {"TfrxLineView", TObjekt::TArt::Linie},
    {"TfrxShapeView", TObjekt::TArt::Form},
};

// Element names must match exactly, case included. The returned pointer points into a static
// table, and null tells callers to skip the element.
template <typename T, size_t N> const T* ArtNach(const char* element, const TName<T> (&namen)[N]) {
    for (const auto& eintrag : namen)
        if (std::strcmp(element, eintrag.Text) == 0)
            return &eintrag.Wert;
    return nullptr;
}

void TextLesen(const pugi::xml_node& knoten, TObjekt& objekt) {
    objekt.Text = Wert(knoten, "Text");
    objekt.Schrift = Schrift(knoten);
    objekt.Waagerecht = Auswahl(knoten, "HAlign", waagerecht, TWaagerecht::Links);
    objekt.Senkrecht = Auswahl(knoten, "VAlign", senkrecht, TSenkrecht::Oben);
    // Word wrap is on and tags are off unless the template says otherwise.
    objekt.Umbruch = Schalter(knoten, "WordWrap", true);
    objekt.Tags = Schalter(knoten, "AllowHTMLTags", false);
    objekt.Dehnung = Auswahl(knoten, "StretchMode", dehnung, TDehnung::Keine);
    // Gaps are clamped to zero; line spacing is taken as written.
    objekt.AbstandX = std::max(0.0, Zahl(knoten, "GapX", 2));
    objekt.AbstandY = std::max(0.0, Zahl(knoten, "GapY", 1));
    objekt.Zeilenabstand = Zahl(knoten, "LineSpacing", 2);
}

TObjekt Objekt(const pugi::xml_node& knoten, TObjekt::TArt art) {
    TObjekt objekt;
    objekt.Art = art;
    objekt.Name = Wert(knoten, "Name");
    objekt.Lage = QRectF(Zahl(knoten, "Left", 0), Zahl(knoten, "Top", 0), Zahl(knoten, "Width", 0),
                         Zahl(knoten, "Height", 0));
    // A line runs from the top left to the bottom right of Lage, so a negative width or height
    // gives its direction and is kept; other kinds clamp it to zero.
    if (art != TObjekt::TArt::Linie)
        objekt.Lage.setSize(objekt.Lage.size().expandedTo(QSizeF(0, 0)));
    objekt.Rahmen = Rahmen(knoten);
    objekt.Fuellung = Farbe(knoten, "Color", {});
    // Text attributes are read only for texts and the figure only for shapes; other kinds keep the
    // struct defaults.
    if (art == TObjekt::TArt::Text)
        TextLesen(knoten, objekt);
    if (art == TObjekt::TArt::Form)
        objekt.Form = Auswahl(knoten, "Shape", formen, TFigur::Rechteck);
    return objekt;
}

TBand Band(const pugi::xml_node& knoten, TBandArt art) {
    TBand band;
    band.Art = art;
    band.Name = Wert(knoten, "Name");
    band.Oben = Zahl(knoten, "Top", 0);
    band.Links = Zahl(knoten, "Left", 0);
    band.Hoehe = std::max(0.0, Zahl(knoten, "Height", 0));
    band.Dehnbar = Schalter(knoten, "Stretched", false);
    band.NeuDruck = Schalter(knoten, "ReprintOnNewPage", false);
    // DataSetName is preferred; DataSet serves when it is empty or missing.
    band.Datenmenge = Wert(knoten, "DataSetName").trimmed();
    if (band.Datenmenge.isEmpty())
        band.Datenmenge = Wert(knoten, "DataSet").trimmed();
    band.Zeilen = std::max(0, Ganzzahl(knoten, "RowCount", 0));
    for (const pugi::xml_node& kind : knoten.children()) {
        const TObjekt::TArt* objektart = ArtNach(kind.name(), objektarten);
        if (objektart && Schalter(kind, "Visible", true))
            band.Objekte.push_back(Objekt(kind, *objektart));
    }
    return band;
}

TVorlagenSeite Seite(const pugi::xml_node& knoten) {
    TVorlagenSeite seite;
    seite.Name = Wert(knoten, "Name");
    double breite = Zahl(knoten, "PaperWidth", 210);
    double hoehe = Zahl(knoten, "PaperHeight", 297);
    // If either side isn't positive, both fall back to A4, 210 by 297 mm.
    if (breite <= 0 || hoehe <= 0) {
        breite = 210;
        hoehe = 297;
    }
    // The orientation, where it is given, decides which side is the longer one.
    const QString lage = Wert(knoten, "Orientation").trimmed();
    const bool quer = lage == QLatin1String("poLandscape");
    // The sides are swapped only when the orientation is named and contradicts them: 210 by 297
    // with poLandscape becomes 297 by 210. Any other orientation text leaves them as given.
    if ((quer || lage == QLatin1String("poPortrait")) && quer != (breite > hoehe))
        std::swap(breite, hoehe);
    seite.Breite = breite * einheitenJeMm;
    seite.Hoehe = hoehe * einheitenJeMm;
    // Margins default to 10 mm, and negative ones become zero.
    auto rand = [&](const char* name) {
        return std::max(0.0, Zahl(knoten, name, 10)) * einheitenJeMm;
    };
    seite.RandLinks = rand("LeftMargin");
    seite.RandOben = rand("TopMargin");
    seite.RandRechts = rand("RightMargin");
    seite.RandUnten = rand("BottomMargin");
    seite.TitelVorKopf = Schalter(knoten, "TitleBeforeHeader", true);
    for (const pugi::xml_node& kind : knoten.children()) {
        const TBandArt* art = ArtNach(kind.name(), bandarten);
        if (art && Schalter(kind, "Visible", true))
            seite.Baender.push_back(Band(kind, *art));
    }
    return seite;
}

} // namespace

namespace Bericht {

TBerichtVorlage VorlageLesen(const QByteArray& xml) {
    // Without parse_doctype a DOCTYPE is skipped as a whole: no entity is ever declared,
    // and pugixml never resolves an external one anyway.
    pugi::xml_document dokument;
    // A parse failure throws with pugixml's description and the byte offset where parsing stopped.
    const pugi::xml_parse_result ergebnis =
        dokument.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default);
    if (!ergebnis)
        throw EBerichtFehler(
            QStringLiteral("Die Berichtsvorlage ist kein lesbares XML (%1 an Stelle %2).")
                .arg(QString::fromUtf8(ergebnis.description()))
                .arg(ergebnis.offset));
    const pugi::xml_node wurzel = dokument.document_element();
    // Any other root name throws, so an XML file of another kind is rejected before anything is
    // read from it.
    if (std::strcmp(wurzel.name(), "TfrxReport") != 0)
        throw EBerichtFehler(QStringLiteral("Die Datei ist keine Berichtsvorlage (Wurzelelement "
                                            "\"%1\").")
                                 .arg(QString::fromUtf8(wurzel.name())));
    TBerichtVorlage vorlage;
    vorlage.Name = Wert(wurzel, "ReportOptions.Name");
    // Only direct children named TfrxReportPage count, in document order. A report without visible
    // pages gives an empty list, not an error.
    for (const pugi::xml_node& kind : wurzel.children("TfrxReportPage"))
        if (Schalter(kind, "Visible", true))
            vorlage.Seiten.push_back(Seite(kind));
    return vorlage;
}

TBerichtVorlage VorlageLaden(const QString& pfad) {
    QFile datei(pfad);
    // A file that can't be opened throws with the path and Qt's error text; otherwise the content
    // is parsed like any XML buffer.
    if (!datei.open(QIODevice::ReadOnly))
        throw EBerichtFehler(QStringLiteral("Die Berichtsvorlage \"%1\" kann nicht gelesen werden: "
                                            "%2")
                                 .arg(pfad, datei.errorString()));
    return VorlageLesen(datei.readAll());
}

} // namespace Bericht
