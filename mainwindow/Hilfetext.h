#pragma once

#include <QString>

// The built-in help text of the main window's tab "Hilfe".
QString Hilfetext();
