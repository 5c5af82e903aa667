/*
 * Maps the font names a template uses onto a few installed families and builds the QFont that
 * layout and painting share. Schriftfamilie keeps Tahoma and the two free family prefixes when
 * they are installed. Any other name is classed as serif, fixed or sans-serif by fixed lists, and
 * the replacement for that class is returned.
 */
#include "report/Schriftwahl.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

enum class TGattung { Serifenlos, Serif, Fest };

TGattung Gattung(const QString& name) {
    static const QStringList serif = {"Times New Roman", "Times",        "Georgia", "Cambria",
                                      "Garamond",        "Book Antiqua", "MS Serif"};
    static const QStringList fest = {"Courier New",    "Courier",  "Consolas",
                                     "Lucida Console", "Fixedsys", "Terminal"};
    if (serif.contains(name, Qt::CaseInsensitive))
        return TGattung::Serif;
    if (fest.contains(name, Qt::CaseInsensitive))
        return TGattung::Fest;
    return TGattung::Serifenlos;
}

QString Ersatz(TGattung gattung) {
    struct TPaar {
        const char* Liberation;
        const char* DejaVu;
    };
    static const TPaar paare[] = {{"Liberation Sans", "DejaVu Sans"},
                                  {"Liberation Serif", "DejaVu Serif"},
                                  {"Liberation Mono", "DejaVu Sans Mono"}};
    // The array is indexed by TGattung, so its rows must stay in the enum's order: sans-serif,
    // serif, fixed.
    const TPaar& paar = paare[int(gattung)];
    const QString liberation = QString::fromLatin1(paar.Liberation);
    // The second family of the pair is returned without checking that it is installed.
    return QFontDatabase::hasFamily(liberation) ? liberation : QString::fromLatin1(paar.DejaVu);
}

bool FreieFamilie(const QString& name) {
    return name.startsWith(QLatin1String("Liberation "), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("DejaVu "), Qt::CaseInsensitive);
}

} // namespace

namespace Bericht {

QString Schriftfamilie(const QString& name) {
    const QString bereinigt = name.trimmed();
    // Matched without regard to case, but the canonical spelling is returned.
    if (bereinigt.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0 &&
        QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return QStringLiteral("Tahoma");
    if (FreieFamilie(bereinigt) && QFontDatabase::hasFamily(bereinigt))
        return bereinigt;
    return Ersatz(Gattung(bereinigt));
}

QFont QtSchrift(const TSchrift& schrift) {
    QFont font(schrift.Name);
    font.setBold(schrift.Fett);
    font.setItalic(schrift.Kursiv);
    font.setUnderline(schrift.Unterstrichen);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace Bericht
