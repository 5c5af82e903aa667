#include "platform/gui/Passwortfeld.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The application's style with "*" as the password character and no delay before a typed
// character is masked.
class TSternStil : public QProxyStyle {
public:
    explicit TSternStil(QStyle* grundlage)
        : QProxyStyle(grundlage) {}

    int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* rueckgabe) const override {
        if (hinweis == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hinweis == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hinweis, option, widget, rueckgabe);
    }
};

// One style for all password fields; it lives as long as the application object.
QStyle* sternStil() {
    static QPointer<TSternStil> stil;
    if (!stil) {
        stil = new TSternStil(QStyleFactory::create(QApplication::style()->name()));
        stil->setParent(qApp);
    }
    return stil;
}

} // namespace

void PasswortfeldEinrichten(QLineEdit* feld) {
    feld->setEchoMode(QLineEdit::Password);
    feld->setStyle(sternStil());
}
