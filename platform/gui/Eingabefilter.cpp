#include "platform/gui/Eingabefilter.h"

#include "platform/Cp1252.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Qt's file dialog holds names of the file system, not texts of the program.
bool imDateidialog(const QWidget* widget) {
    return qobject_cast<const QFileDialog*>(widget->window()) != nullptr;
}

// The text in the code page; the caret stays behind the same characters.
void filtern(QString& text, int& stelle) {
    const QString gefiltert = Cp1252::Filtern(text);
    if (gefiltert == text)
        return;
    stelle = std::min(int(Cp1252::Filtern(text.left(stelle)).size()), int(gefiltert.size()));
    text = gefiltert;
}

// A paste by the user under way in `ziel` (a line edit, or the combo box around one). A line
// edit applies a change its validator makes to a text by setting the whole text anew, which
// clears its undo steps; so while the paste runs, the line edit it goes into refuses a raw
// text that the conversion would change (Qt then takes the paste back, its steps intact) and
// notes itself, and the converted text goes in afterwards as one step of its own.
struct TEinfuegen {
    QPointer<QWidget> ziel;
    QPointer<QLineEdit> abgewiesen;

    bool trifft(const QLineEdit* feld) const {
        return !abgewiesen && ziel && (ziel == feld || ziel->isAncestorOf(feld));
    }
};
TEinfuegen* laufendesEinfuegen = nullptr;

// In front of a line edit's own validator: the text in the code page first, then the edit's
// own rules on it (the number editor's decimal separator, say).
class TCodeseitenPruefer : public QValidator {
public:
    TCodeseitenPruefer(QLineEdit* feld, const QValidator* eigener)
        : QValidator(feld)
        , feld(feld)
        , eigener(eigener) {}

    State validate(QString& text, int& stelle) const override {
        if (feld->isReadOnly())
            return eigener ? eigener->validate(text, stelle) : Acceptable;
        if (laufendesEinfuegen && laufendesEinfuegen->trifft(feld)) {
            QString probe = text;
            int neu = stelle;
            const State zustand = umsetzen(probe, neu);
            if (probe != text && zustand != Invalid) {
                laufendesEinfuegen->abgewiesen = feld;
                return Invalid;
            }
        }
        return umsetzen(text, stelle);
    }

    void fixup(QString& text) const override {
        if (eigener)
            eigener->fixup(text);
    }

private:
    State umsetzen(QString& text, int& stelle) const {
        filtern(text, stelle);
        return eigener ? eigener->validate(text, stelle) : Acceptable;
    }

    QLineEdit* feld;
    QPointer<const QValidator> eigener;
};

// The text as the line edit takes it when it comes in: in the code page and by its own rules.
QString umgesetzt(const QLineEdit* feld, const QString& text) {
    QString ergebnis = text;
    int stelle = int(ergebnis.size());
    if (const QValidator* pruefer = feld->validator())
        pruefer->validate(ergebnis, stelle);
    return ergebnis;
}

// Qt's line edit begins a new undo step where its cursor moves: there and back again. A
// selection does that itself when it is replaced.
void schrittTrennen(QLineEdit* feld) {
    if (feld->hasSelectedText() || feld->text().isEmpty())
        return;
    const int stelle = feld->cursorPosition();
    feld->setCursorPosition(stelle > 0 ? stelle - 1 : stelle + 1);
    feld->setCursorPosition(stelle);
}

// The converted text in place of the selection, at the cursor, as one undo step.
void alsSchrittEinfuegen(QLineEdit* feld, const QString& text) {
    schrittTrennen(feld);
    feld->insert(text);
    schrittTrennen(feld);
}

// Runs Qt's own paste of the clipboard (its mode) into `ziel` with the raw text refused
// where the conversion would change it, then the converted text as one step.
template <typename Einfuegen>
void umgesetztEinfuegen(QWidget* ziel, QClipboard::Mode art, Einfuegen&& qtsEinfuegen) {
    TEinfuegen einfuegen{ziel, nullptr};
    TEinfuegen* aussen = std::exchange(laufendesEinfuegen, &einfuegen);
    qtsEinfuegen();
    laufendesEinfuegen = aussen;
    QLineEdit* feld = einfuegen.abgewiesen;
    if (!feld)
        return;
    const QString text = QGuiApplication::clipboard()->text(art);
    // Still held raw (a line edit whose text was refused before keeps a refused change):
    // converted as a text set by code is.
    if (umgesetzt(feld, feld->text()) != feld->text()) {
        feld->setText(feld->text());
        return;
    }
    alsSchrittEinfuegen(feld, umgesetzt(feld, text));
}

bool nimmtEin(const QLineEdit* feld) {
    return feld && !feld->isReadOnly() && !imDateidialog(feld);
}

// The line edit that takes what reaches the widget: itself, or that of a combo box (which
// hands its keys and its context menu to it).
QLineEdit* zeileVon(QWidget* widget) {
    if (auto* kombi = qobject_cast<QComboBox*>(widget))
        return kombi->lineEdit();
    return qobject_cast<QLineEdit*>(widget);
}

// The paste key.
bool einfuegeTaste(QWidget* ziel, QKeyEvent* taste) {
    if (!taste->matches(QKeySequence::Paste))
        return false;
    QLineEdit* feld = zeileVon(ziel);
    if (!nimmtEin(feld))
        return false;
    // Qt takes Shift+Ctrl+Insert from the selection on X11; the others paste the clipboard.
    const bool auswahl = taste->key() == Qt::Key_Insert &&
                         taste->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                         QGuiApplication::clipboard()->supportsSelection();
    const std::unique_ptr<QKeyEvent> weiter(taste->clone());
    umgesetztEinfuegen(ziel, auswahl ? QClipboard::Selection : QClipboard::Clipboard,
                       [&] { QCoreApplication::sendEvent(ziel, weiter.get()); });
    // The key went its way up the parents with the copy; the original ends here.
    taste->setAccepted(weiter->isAccepted());
    return true;
}

// The "Paste" of a line edit's standard context menu, by its text (later Qt versions name it).
QAction* einfuegeAktion(const QMenu* menu) {
    const QString text = QLineEdit::tr("&Paste");
    for (QAction* aktion : menu->actions()) {
        if (aktion->objectName() == u"edit-paste" || aktion->text().section(u'\t', 0, 0) == text)
            return aktion;
    }
    return nullptr;
}

// The line edit's own context menu, its "Paste" converting as the key does.
bool kontextmenu(QWidget* ziel, QContextMenuEvent* ereignis) {
    QLineEdit* feld = zeileVon(ziel);
    if (!nimmtEin(feld) || ziel->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    QMenu* menu = feld->createStandardContextMenu();
    if (!menu)
        return false;
    if (QAction* einfuegen = einfuegeAktion(menu)) {
        einfuegen->disconnect(feld);
        QObject::connect(einfuegen, &QAction::triggered, feld, [feld] {
            umgesetztEinfuegen(feld, QClipboard::Clipboard, [feld] { feld->paste(); });
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(ereignis->globalPos());
    ereignis->accept();
    return true;
}

// The middle button's paste of the selection (X11), converted, as one step.
bool mittelklick(QLineEdit* feld, QMouseEvent* ereignis) {
    QClipboard* ablage = QGuiApplication::clipboard();
    if (ereignis->button() != Qt::MiddleButton || !nimmtEin(feld) || !ablage->supportsSelection())
        return false;
    const QString text = ablage->text(QClipboard::Selection);
    const QString stueck = umgesetzt(feld, text);
    if (stueck == text)
        return false;
    feld->deselect();
    alsSchrittEinfuegen(feld, stueck);
    ereignis->accept();
    return true;
}

// A text dragged in from elsewhere that the conversion changes: converted at the place of the
// drop, as one step, and left selected as Qt leaves a dropped text.
bool ablegen(QLineEdit* feld, QDropEvent* ereignis) {
    const QMimeData* daten = ereignis->mimeData();
    if (!nimmtEin(feld) || !daten || !daten->hasText() || ereignis->source() == feld)
        return false;
    const QString text = daten->text();
    const QString stueck = umgesetzt(feld, text);
    if (stueck == text)
        return false;
    const int stelle = feld->cursorPositionAt(ereignis->position().toPoint());
    feld->setCursorPosition(stelle);
    ereignis->acceptProposedAction();
    const QString vorher = feld->text();
    alsSchrittEinfuegen(feld, stueck);
    if (feld->text() != vorher)
        feld->setSelection(stelle, int(stueck.size()));
    // The drop's place marker goes, as after Qt's own drop.
    QDragLeaveEvent weg;
    QCoreApplication::sendEvent(feld, &weg);
    return true;
}

void zeileEinrichten(QLineEdit* feld) {
    if (dynamic_cast<const TCodeseitenPruefer*>(feld->validator()))
        return;
    feld->setValidator(new TCodeseitenPruefer(feld, feld->validator()));
    // A text set before: converted as if it were set now.
    if (!feld->isReadOnly() && Cp1252::Filtern(feld->text()) != feld->text())
        feld->setText(feld->text());
}

// Block and frame ends of a document: structure, not text.
bool istStruktur(char16_t c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == 0xFDD0 ||
           c == 0xFDD1 || c == QChar::ObjectReplacementCharacter;
}

// The document's characters [von, von + anzahl) in the code page, each lacking one (a pair of
// surrogates: one) replaced by "?", in the undo step of the edit that brought them.
void dokumentFiltern(QTextDocument& dokument, int von, int anzahl) {
    struct Stelle {
        int anfang;
        int laenge;
    };
    QList<Stelle> fremde;
    const int ende = std::min(von + anzahl, dokument.characterCount() - 1);
    for (int pos = std::max(von, 0); pos < ende; ++pos) {
        const char16_t c = dokument.characterAt(pos).unicode();
        if (QChar::isHighSurrogate(c) && pos + 1 < ende &&
            QChar::isLowSurrogate(dokument.characterAt(pos + 1).unicode())) {
            fremde.append({pos++, 2});
        } else if (!istStruktur(c) && !Cp1252::Darstellbar(QChar(c))) {
            fremde.append({pos, 1});
        }
    }
    if (fremde.isEmpty())
        return;
    QTextCursor cursor(&dokument);
    cursor.joinPreviousEditBlock();
    // From the end, so that the places before stay where they are.
    for (auto it = fremde.crbegin(); it != fremde.crend(); ++it) {
        cursor.setPosition(it->anfang);
        cursor.setPosition(it->anfang + it->laenge, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("?"));
    }
    cursor.endEditBlock();
}

// The document a text edit shows and whether the user can change it; null for other widgets.
QTextDocument* dokumentVon(const QWidget* widget, bool* nurLesen) {
    if (auto* feld = qobject_cast<const QPlainTextEdit*>(widget)) {
        *nurLesen = feld->isReadOnly();
        return feld->document();
    }
    if (auto* feld = qobject_cast<const QTextEdit*>(widget)) {
        *nurLesen = feld->isReadOnly();
        return feld->document();
    }
    return nullptr;
}

void textfeldEinrichten(QWidget* feld, QTextDocument* dokument) {
    const char* const merkmal = "kt_eingabedokument";
    if (feld->property(merkmal).value<QObject*>() == dokument)
        return;
    feld->setProperty(merkmal, QVariant::fromValue<QObject*>(dokument));
    QObject::connect(dokument, &QTextDocument::contentsChange, feld,
                     [feld, dokument = QPointer<QTextDocument>(dokument)](int von, int, int dazu) {
                         static bool laeuft = false;
                         bool nurLesen = false;
                         if (laeuft || !dokument || dokumentVon(feld, &nurLesen) != dokument ||
                             nurLesen)
                             return;
                         laeuft = true;
                         dokumentFiltern(*dokument, von, dazu);
                         laeuft = false;
                     });
    bool nurLesen = false;
    dokumentVon(feld, &nurLesen);
    if (!nurLesen)
        dokumentFiltern(*dokument, 0, dokument->characterCount());
}

void einrichten(QWidget* widget) {
    if (imDateidialog(widget))
        return;
    if (auto* feld = qobject_cast<QLineEdit*>(widget)) {
        zeileEinrichten(feld);
        return;
    }
    bool nurLesen = false;
    if (QTextDocument* dokument = dokumentVon(widget, &nurLesen))
        textfeldEinrichten(widget, dokument);
}

// A key whose text the code page lacks goes on as the same key with the converted text.
bool tasteUmsetzen(QWidget* ziel, QKeyEvent* taste) {
    const QString text = taste->text();
    if (text.isEmpty())
        return false;
    const QString gefiltert = Cp1252::Filtern(text);
    if (gefiltert == text || imDateidialog(ziel))
        return false;
    QKeyEvent ersatz(taste->type(), taste->key(), taste->modifiers(), taste->nativeScanCode(),
                     taste->nativeVirtualKey(), taste->nativeModifiers(), gefiltert,
                     taste->isAutoRepeat(), quint16(std::max<qsizetype>(gefiltert.size(), 1)),
                     taste->device());
    ersatz.setTimestamp(taste->timestamp());
    QCoreApplication::sendEvent(ziel, &ersatz);
    // The replacement went its own way up the parents; the original ends here.
    taste->accept();
    return true;
}

void eingabeUmsetzen(QWidget* ziel, QInputMethodEvent* eingabe) {
    const QString text = eingabe->commitString();
    const QString gefiltert = Cp1252::Filtern(text);
    if (gefiltert != text && !imDateidialog(ziel))
        eingabe->setCommitString(gefiltert, eingabe->replacementStart(),
                                 eingabe->replacementLength());
}

class TEingabefilter : public QObject {
public:
    explicit TEingabefilter(QObject* eltern)
        : QObject(eltern) {}

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        if (!ziel->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(ziel);
        switch (ereignis->type()) {
        case QEvent::Polish:
        case QEvent::FocusIn:
            // Polished before the filter was set up, or given another validator or document
            // since: taken in again when it gets the focus.
            einrichten(widget);
            return false;
        case QEvent::KeyPress:
            if (!laufendesEinfuegen && einfuegeTaste(widget, static_cast<QKeyEvent*>(ereignis)))
                return true;
            return tasteUmsetzen(widget, static_cast<QKeyEvent*>(ereignis));
        case QEvent::InputMethod:
            eingabeUmsetzen(widget, static_cast<QInputMethodEvent*>(ereignis));
            return false;
        case QEvent::ContextMenu:
            return kontextmenu(widget, static_cast<QContextMenuEvent*>(ereignis));
        case QEvent::MouseButtonRelease:
            return mittelklick(qobject_cast<QLineEdit*>(widget),
                               static_cast<QMouseEvent*>(ereignis));
        case QEvent::Drop:
            return ablegen(qobject_cast<QLineEdit*>(widget), static_cast<QDropEvent*>(ereignis));
        default:
            return false;
        }
    }
};

} // namespace

void EingabefilterEinrichten() {
    static QPointer<TEingabefilter> filter;
    if (filter || !qApp)
        return;
    filter = new TEingabefilter(qApp);
    qApp->installEventFilter(filter);
}
