#include "platform/gui/Passwortfeld.h"

#include "platform/gui/Stil.h"

#include <QLineEdit>
#include <QProxyStyle>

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

} // namespace

void PasswortfeldEinrichten(QLineEdit* feld) {
    feld->setEchoMode(QLineEdit::Password);
    feld->setStyle(AnwendungsStil<TSternStil>());
}
