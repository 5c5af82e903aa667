#include "articles/EinfacheComboBox.h"

#include "platform/gui/Stil.h"

#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace {

// The combo box as an edit: the edit field takes the whole box inside an edit's frame, the
// arrow has no place, and the box is drawn as an edit's panel.
class TEinfacheStil : public QProxyStyle {
public:
    explicit TEinfacheStil(QStyle* grundlage)
        : QProxyStyle(grundlage) {}

    QRect subControlRect(ComplexControl steuerung, const QStyleOptionComplex* option,
                         SubControl teil, const QWidget* widget) const override {
        if (steuerung != CC_ComboBox)
            return QProxyStyle::subControlRect(steuerung, option, teil, widget);
        switch (teil) {
        case SC_ComboBoxArrow:
            return {};
        case SC_ComboBoxEditField:
        case SC_ComboBoxListBoxPopup: {
            const int rand = pixelMetric(PM_DefaultFrameWidth, option, widget);
            return option->rect.adjusted(rand, rand, -rand, -rand);
        }
        default:
            return option->rect;
        }
    }

    SubControl hitTestComplexControl(ComplexControl steuerung, const QStyleOptionComplex* option,
                                     const QPoint& punkt, const QWidget* widget) const override {
        if (steuerung == CC_ComboBox)
            return option->rect.contains(punkt) ? SC_ComboBoxEditField : SC_None;
        return QProxyStyle::hitTestComplexControl(steuerung, option, punkt, widget);
    }

    void drawComplexControl(ComplexControl steuerung, const QStyleOptionComplex* option,
                            QPainter* maler, const QWidget* widget) const override {
        if (steuerung != CC_ComboBox) {
            QProxyStyle::drawComplexControl(steuerung, option, maler, widget);
            return;
        }
        QStyleOptionFrame rahmen;
        rahmen.QStyleOption::operator=(*option);
        rahmen.lineWidth = pixelMetric(PM_DefaultFrameWidth, option, widget);
        rahmen.midLineWidth = 0;
        rahmen.state |= State_Sunken;
        rahmen.features = QStyleOptionFrame::None;
        drawPrimitive(PE_PanelLineEdit, &rahmen, maler, widget);
    }
};

} // namespace

TEinfacheComboBox::TEinfacheComboBox(QWidget* owner)
    : QComboBox(owner) {
    setStyle(AnwendungsStil<TEinfacheStil>());
    setEditable(true);
    // The edit field lets the box's panel show through, so that the box looks like an edit.
    QPalette farben = lineEdit()->palette();
    farben.setColor(QPalette::Base, Qt::transparent);
    lineEdit()->setPalette(farben);
}
