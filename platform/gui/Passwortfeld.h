#pragma once

class QLineEdit;

// Makes the edit a password field whose every character shows as "*", whatever the style's
// own password character is (Qt's styles draw a dot). Every password field of the programs
// is made this way.
void PasswortfeldEinrichten(QLineEdit* feld);
