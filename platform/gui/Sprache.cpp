/*
 * Keeps one Qt translator parented to the application object and creates it again if it has been
 * destroyed. It is removed before each load, so a failed load leaves no Qt translation installed.
 */
#include "platform/gui/Sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

QPointer<QTranslator> uebersetzer;

} // namespace

bool QtSpracheEinrichten(const QLocale& sprache) {
    if (!uebersetzer)
        uebersetzer = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(uebersetzer);
    if (!uebersetzer->load(sprache, "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(uebersetzer);
}
